#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The polygons tool's option: the polygon filled with the pattern.
struct PolygonsState : app::ToolState {
  std::int16_t polygon_fill_option = 0;
};

}  // namespace tools
