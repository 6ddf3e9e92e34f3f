#pragma once

#include <array>
#include <cstdint>

namespace graphics {

// An 8 x 8 fill pattern: one byte per row, bit 7 the leftmost pixel. Set bits
// take the fill colour, clear bits colour 0.
using FillPattern = std::array<std::uint8_t, 8>;

// The pattern of fill style 0..11 (kEmptyFill..kCloseDotFill).
const FillPattern& FillPatternOf(int style);

}  // namespace graphics
