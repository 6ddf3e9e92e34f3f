#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The DOS mouse driver's arrow, 12 x 17 screen pixels with its hot spot at
// the top left: '#' white, 'X' the black outline, '.' transparent.
constexpr int kPointerArrowWidth = 12;
constexpr std::array<const char*, 17> kPointerArrow = {
    "X...........", "XX..........", "X#X.........", "X##X........", "X###X.......", "X####X......",
    "X#####X.....", "X######X....", "X#######X...", "X########X..", "X#####XXXXX.", "X##X##X.....",
    "X#X.X##X....", "XX..X##X....", "X....X##X...", ".....X##X...", "......XX....",
};
constexpr int kPointerArrowHeight = static_cast<int>(kPointerArrow.size());

// One cell of the arrow as a 32-bit word with alpha in the top byte. Being
// only opaque white, opaque black or nothing, the word is the same for
// ARGB words and for red, green, blue, alpha bytes in a little-endian word.
constexpr std::uint32_t PointerArrowPixel(char cell) {
  return cell == '#' ? 0xFFFFFFFFu : cell == 'X' ? 0xFF000000u : 0u;
}

}  // namespace platform
