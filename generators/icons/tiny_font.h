#pragma once

#include <string_view>

namespace assets {

// A 3 x 5 pixel font of capitals, digits and a little punctuation, for the
// labels of the contact sheet. Small letters are shown as capitals; other
// characters as blanks.
inline constexpr int kTinyFontWidth = 3;
inline constexpr int kTinyFontHeight = 5;

// Row y (0 at the top) of character c as three bits, bit 2 the leftmost.
int TinyFontRow(char c, int y);

}  // namespace assets
