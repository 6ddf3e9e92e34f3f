#pragma once

#include <cstdint>

namespace graphics::fonts {

// A stroked font as drawn at its natural size (size 4): one unit is one
// pixel. Each glyph is a run of points in quarter units, x from the left
// edge of the glyph's cell and y from the top of the capitals; a point
// with x == kPenUp lifts the pen, so every stroke is a polyline. Every
// point of a glyph lies inside its cell's width, 0 <= x < 4 * advance, and
// inside the font's body, 4 * top <= y <= 4 * bottom; the capitals reach
// from y = 0 down to the baseline at y = 4 * height, while accents rise
// above them and descenders fall below it.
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
  int height;                 // capitals' top to the baseline, in units
  int top;                    // highest ink above the capitals' top (<= 0)
  int bottom;                 // lowest ink below it (>= height)
  const StrokeGlyph* glyphs;  // 256, by code page 437 byte
  const StrokePoint* points;
};

extern const StrokeFont kTripFont;
extern const StrokeFont kLittFont;
extern const StrokeFont kSansFont;
extern const StrokeFont kGothFont;

// A row of the font in pixels from the capitals' top, for a point `sub_units`
// quarter units below it, at a size whose capitals are `cap_pixels` high:
// rounded to the nearest pixel, so that the capitals span
// exactly rows 0 to cap_pixels and accents above them give negative rows.
int RowPixels(const StrokeFont& font, int sub_units, int cap_pixels);

// The stroked font of a font number 1..4, or nullptr for any other number.
const StrokeFont* StrokeFontNumber(int font);

}  // namespace graphics::fonts
