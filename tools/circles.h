#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The circles tool's options: an ellipse rather than a circle, and filled.
struct CirclesState : app::ToolState {
  std::int16_t ellipse_flag = 0;
  std::int16_t filled_flag = 0;
};

}  // namespace tools
