#pragma once

namespace app {

struct App;

// Leaving the selected tool: its outline off the screen, the canvas stored.
void LeaveTool(App& app);
// The stored canvas back on the screen, as undo and a new picture need.
void RevertCanvas(App& app);
// The canvas, the panel and its indicators drawn again, after a dialog or
// a view over the whole screen.
void RedrawScreen(App& app);

// The panel's buttons and controls that work on the picture store.
void ScrollBand(App& app, int pointer_y);
void UndoButton(App& app);
void FullViewButton(App& app);
// The exit flow's new picture: all black, name and settings kept.
void NewPicture(App& app);

}  // namespace app
