#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics::fonts {

// One glyph of a Hershey font in James Hurt's format, in Hershey units: x
// to the right and y downwards from the glyph's centre; the baseline of the
// Roman faces lies at y = 9 and capitals reach y = -12.
struct HersheyPoint {
  double x = 0;
  double y = 0;
};

struct HersheyGlyph {
  double left = 0;   // left edge of the cell
  double right = 0;  // right edge of the cell
  std::vector<std::vector<HersheyPoint>> strokes;
};

struct JhfResult {
  std::vector<HersheyGlyph> glyphs;  // in file order: ASCII 32 onwards
  std::string error;                 // empty when the file was read whole
};

// A .jhf file: per glyph a five-digit number, a three-digit count of
// coordinate pairs (the cell's edges included), then the pairs as two
// characters each, value = character - 'R', " R" lifting the pen. Long
// glyphs continue on the next line.
JhfResult ReadJhf(std::string_view text);

}  // namespace graphics::fonts
