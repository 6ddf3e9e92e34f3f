#pragma once

namespace app {

struct App;

// The exit button, and the window's close button: offer to save, then ask
// whether to leave or start a new picture.
void ExitFlow(App& app);

// Where saving the picture under its name will happen; nothing yet.
void SavePictureHook(App& app);

}  // namespace app
