#pragma once

#include <cstdint>

namespace graphics::fonts {

// A stroked font as drawn at its natural size (size 4): one unit is one
// pixel. Each glyph is a run of points in quarter units, x from the left
// edge of the glyph's cell and y from the top of the font's cell; a point
// with x == kPenUp lifts the pen, so every stroke is a polyline. Every
// point of a glyph lies inside its cell: 0 <= x < 4 * advance and
// 0 <= y < 4 * height.
inline constexpr int kSubUnits = 4;
inline constexpr std::int16_t kPenUp = INT16_MIN;

struct StrokePoint {
  std::int16_t x;
  std::int16_t y;
};

struct StrokeGlyph {
  std::uint32_t first_point;
  std::uint16_t point_count;
  std::uint16_t advance;  // cell width in units
};

struct StrokeFont {
  const char* name;           // TRIP, LITT, SANS, GOTH
  int height;                 // cell height in units, the same for every glyph
  const StrokeGlyph* glyphs;  // 256, by code page 437 byte
  const StrokePoint* points;
};

extern const StrokeFont kTripFont;
extern const StrokeFont kLittFont;
extern const StrokeFont kSansFont;
extern const StrokeFont kGothFont;

// The stroked font of a font number 1..4, or nullptr for any other number.
const StrokeFont* StrokeFontNumber(int font);

}  // namespace graphics::fonts
