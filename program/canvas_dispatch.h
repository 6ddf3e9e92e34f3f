#pragma once

namespace app {

struct App;

// A button held over the canvas window: the selected tool, in canvas
// coordinates with the canvas viewport set.
void DispatchToTool(App& app, int x, int y, int buttons);

}  // namespace app
