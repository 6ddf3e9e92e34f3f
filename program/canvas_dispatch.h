#pragma once

namespace app {
struct App;
}  // namespace app

namespace program {

// A button held over the canvas window: the selected tool, in canvas
// coordinates with the canvas viewport set.
void DispatchToTool(app::App& app, int x, int y, int buttons);

}  // namespace program
