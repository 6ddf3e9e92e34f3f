#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics::fonts {

// A Linux console font (PSF version 1 or 2, already decompressed) with its
// Unicode table: which glyph shows which code point.
struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // height rows each
  std::map<char32_t, int> glyph_of;               // code point -> glyph
};

struct PsfResult {
  std::optional<PsfFont> font;
  std::string error;  // why there is no font
};

PsfResult ReadPsf(std::string_view bytes);

}  // namespace graphics::fonts
