#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The greys tool's option: which grey levels the rectangle is turned to.
struct GreysState : app::ToolState {
  std::int16_t grey_option = 0;
};

}  // namespace tools
