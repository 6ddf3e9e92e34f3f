#pragma once

#include <cstdint>
#include <random>

#include "app/tool_state.h"

namespace tools {

// The pencil's options, its own pseudo-random generator, seeded the same
// way on every run so that the same strokes give the same picture, and its
// last stamp: a brush held still is stamped again only at a fixed pace.
struct PencilState : app::ToolState {
  std::int16_t brush_shape = 0;
  std::int16_t brush_size = 0;
  std::int16_t colour_mode = 0;
  std::minstd_rand random{1};
  bool stamped = false;
  std::int16_t last_x = 0;
  std::int16_t last_y = 0;
  std::int16_t last_buttons = 0;
  std::uint64_t last_ms = 0;
};

}  // namespace tools
