#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

inline constexpr int kNamePlateWidth = 196;
inline constexpr int kNamePlateHeight = 59;

// One letter of the name plate as a mask: true where the letter is inked.
struct Glyph {
  char letter = 0;
  int width = 0;
  int height = 0;
  std::vector<bool> ink;

  bool Inked(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x];
  }
};

struct NamePlateSource {
  std::string word;                 // the letters in the order they are shown
  std::vector<int> letter_colours;  // one palette index per letter of word
  std::vector<Glyph> glyphs;        // every letter that word uses, once
};

// Reads the name plate's letters:
//
//   word PINTAVELOZ
//   colours C E A B D 9 C E A B   one hex digit per letter of the word
//   glyph P                       then one row per pixel row, '#' inked
//   ####....
//
// All glyphs have the same height; each glyph's rows are equally wide.
Result<NamePlateSource> ParseNamePlateSource(std::string_view path, std::string_view text);

// The 196 x 59 plate: the word in its colours with a black rim and a drop
// shadow on a dark blue ground, over a strip of the sixteen colours.
Result<Picture> DrawNamePlate(const NamePlateSource& source);

}  // namespace assets
