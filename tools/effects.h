#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The effects tool's option: which effect the rectangle gets.
struct EffectsState : app::ToolState {
  std::int16_t effect_number = 0;
};

}  // namespace tools
