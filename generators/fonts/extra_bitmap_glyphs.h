#pragma once

#include <array>

namespace graphics::fonts {

// The code page 437 characters that the console font does not have, drawn
// in its style: one string per row, 'X' a set pixel.
struct ExtraBitmapGlyph {
  unsigned char byte;
  std::array<const char*, 8> rows;
};

inline constexpr ExtraBitmapGlyph kExtraBitmapGlyphs[] = {
    {158,          // peseta sign
     {"XXXX....",  //
      "XX.XX...",  //
      "XX.XX.X.",  //
      "XXXX.XXX",  //
      "XX....X.",  //
      "XX....X.",  //
      "XX....XX",  //
      "........"}},
    {169,          // reversed not sign
     {"........",  //
      "........",  //
      "........",  //
      "XXXXXXX.",  //
      "XX......",  //
      "XX......",  //
      "........",  //
      "........"}},
    {236,          // infinity
     {"........",  //
      "........",  //
      ".XX.XX..",  //
      "X..X..X.",  //
      "X..X..X.",  //
      ".XX.XX..",  //
      "........",  //
      "........"}},
    {239,          // intersection
     {"..XXX...",  //
      ".XX.XX..",  //
      "XX...XX.",  //
      "XX...XX.",  //
      "XX...XX.",  //
      "XX...XX.",  //
      "XX...XX.",  //
      "........"}},
    {240,          // identical to
     {"........",  //
      "XXXXXXX.",  //
      "........",  //
      "XXXXXXX.",  //
      "........",  //
      "XXXXXXX.",  //
      "........",  //
      "........"}},
};

}  // namespace graphics::fonts
