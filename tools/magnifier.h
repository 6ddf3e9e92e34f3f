#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace app {
struct App;
}

namespace tools {

// Where the magnifier's square lies, in canvas coordinates; kept while
// another tool is chosen, and kept to the picture when the tool comes back.
struct MagnifierState : app::ToolState {
  std::int16_t x = 10;
  std::int16_t y = 10;
};

// Fills the zoom panel with the 30 x 30 picture pixels inside the
// magnifier's frame (the current tracker), each a cell of 4 x 4 screen
// pixels on the panel's black grid. Needs the full-screen viewport; leaves
// the pointer as it is.
void DrawZoom(app::App& app);

}  // namespace tools
