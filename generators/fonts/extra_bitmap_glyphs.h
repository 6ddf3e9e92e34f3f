#pragma once

#include <array>

namespace graphics::fonts {

// The code page 437 characters that the console font does not have, or
// shows only through a stand-in its Unicode table names for them (a box
// corner for Gamma, a triple bar for pi), drawn in its style: two-pixel
// stems, capitals on rows 0..6, small letters on rows 2..6. They take the
// place of the console font's glyphs. One string per row, 'X' a set pixel.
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
    {224,          // alpha
     {"........",  //
      "........",  //
      ".XXX.XX.",  //
      "XX.XXX..",  //
      "XX..X...",  //
      "XX.XXX..",  //
      ".XXX.XX.",  //
      "........"}},
    {226,          // capital gamma
     {"XXXXXXX.",  //
      "XX...XX.",  //
      "XX......",  //
      "XX......",  //
      "XX......",  //
      "XX......",  //
      "XX......",  //
      "........"}},
    {227,          // pi
     {"........",  //
      "........",  //
      "XXXXXXX.",  //
      ".XX.XX..",  //
      ".XX.XX..",  //
      ".XX.XX..",  //
      ".XX.XX..",  //
      "........"}},
    {228,          // capital sigma
     {"XXXXXXX.",  //
      "XX...XX.",  //
      ".XX.....",  //
      "..XX....",  //
      ".XX.....",  //
      "XX...XX.",  //
      "XXXXXXX.",  //
      "........"}},
    {229,          // sigma
     {"........",  //
      "........",  //
      ".XXXXXX.",  //
      "XX.XX...",  //
      "XX..XX..",  //
      "XX..XX..",  //
      ".XXXX...",  //
      "........"}},
    {231,          // tau
     {"........",  //
      "........",  //
      ".XXXXXX.",  //
      "XX.XX...",  //
      "...XX...",  //
      "...XX...",  //
      "...XXX..",  //
      "........"}},
    {232,          // capital phi
     {"XXXXXX..",  //
      "..XX....",  //
      ".XXXX...",  //
      "XX..XX..",  //
      "XX..XX..",  //
      ".XXXX...",  //
      "..XX....",  //
      "XXXXXX.."}},
    {233,          // capital theta
     {"..XXX...",  //
      ".XX.XX..",  //
      "XX...XX.",  //
      "XXXXXXX.",  //
      "XX...XX.",  //
      ".XX.XX..",  //
      "..XXX...",  //
      "........"}},
    {234,          // capital omega
     {"..XXX...",  //
      ".XX.XX..",  //
      "XX...XX.",  //
      "XX...XX.",  //
      ".XX.XX..",  //
      ".XX.XX..",  //
      "XXX.XXX.",  //
      "........"}},
    {235,          // delta
     {"...XXX..",  //
      "..XX....",  //
      "...XX...",  //
      ".XXXXX..",  //
      "XX..XX..",  //
      "XX..XX..",  //
      ".XXXX...",  //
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
    {237,          // phi
     {"...XX...",  //
      "...XX...",  //
      ".XXXXXX.",  //
      "XX.XX.XX",  //
      "XX.XX.XX",  //
      ".XXXXXX.",  //
      "...XX...",  //
      "...XX..."}},
    {238,          // epsilon
     {"........",  //
      "........",  //
      "..XXXX..",  //
      ".XX.....",  //
      ".XXXX...",  //
      ".XX.....",  //
      "..XXXX..",  //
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
