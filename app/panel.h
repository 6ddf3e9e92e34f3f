#pragma once

namespace app {

struct App;

// The control panel below the canvas window.
void DrawPanel(App& app);
void DrawIndicators(App& app);
void DrawScrollIndicator(App& app);

// The panel's text fields, drawn with the state's texts.
void ShowNameLabel(App& app);
void ShowToolLabel(App& app);
void ShowReadoutLabel(App& app);

// Handlers of a button held over the palette, the pattern strip and the
// thickness control. None waits for the release.
void ChooseColour(App& app, int pointer_x, int buttons);
void ChoosePattern(App& app, int pointer_x);
void ChooseThickness(App& app, int pointer_x);

}  // namespace app
