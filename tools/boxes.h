#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The boxes tool's options: how the box is filled, and whether it is kept
// square.
struct BoxesState : app::ToolState {
  std::int16_t box_fill_option = 0;
  std::int16_t box_shape_option = 0;
};

}  // namespace tools
