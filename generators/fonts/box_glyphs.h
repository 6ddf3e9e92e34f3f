#pragma once

#include <optional>

#include "graphics/fonts/bitmap_font.h"

namespace graphics::fonts {

// The box-drawing characters of code page 437 (bytes 179..218) as four arms
// from the cell's edges to its centre, each with no line, a single line or
// a double line.
enum class BoxLine { None, Single, Double };

struct BoxArms {
  BoxLine up = BoxLine::None;
  BoxLine down = BoxLine::None;
  BoxLine left = BoxLine::None;
  BoxLine right = BoxLine::None;
};

// The arms of a box-drawing byte, or nothing for any other byte.
std::optional<BoxArms> BoxArmsOf(unsigned char byte);

// Draws a box-drawing character in the console font's geometry: a single
// vertical line on columns 3 and 4, a single horizontal line on row 4, and
// double lines as two such strokes around them (columns 1-2 and 5-6, rows 3
// and 5). The console font has only the single lines; its Unicode table
// shows the double ones through single stand-ins.
BitmapGlyph ComposeBoxGlyph(BoxArms arms);

}  // namespace graphics::fonts
