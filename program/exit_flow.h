#pragma once

namespace app {
struct App;
}  // namespace app

namespace program {

// The exit button, and the window's close button: offer to save, then ask
// whether to leave or start a new picture.
void ExitFlow(app::App& app);

}  // namespace program
