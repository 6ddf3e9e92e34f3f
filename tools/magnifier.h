#pragma once

namespace app {
struct App;
}

namespace tools {

// Fills the zoom panel with the 30 x 30 picture pixels inside the
// magnifier's frame (the current tracker), each a cell of 4 x 4 screen
// pixels on the panel's black grid. Needs the full-screen viewport; leaves
// the pointer as it is.
void DrawZoom(app::App& app);

}  // namespace tools
