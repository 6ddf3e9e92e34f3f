#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The text tool's style: the font (the first stroked font at start), the
// outline and the underline.
struct TextState : app::ToolState {
  std::int16_t text_font = 1;
  std::int16_t text_outline_option = 0;
  std::int16_t text_underline_option = 0;
};

}  // namespace tools
