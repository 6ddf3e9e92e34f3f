#pragma once

#include <cstdint>

#include "app/tool_state.h"

namespace tools {

// The clippings tool's options: copy once, repeatedly or stretched, and how
// the copy is put on the picture.
struct ClippingsState : app::ToolState {
  std::int16_t clipping_mode = 0;
  std::int16_t paste_operation = 0;
};

}  // namespace tools
