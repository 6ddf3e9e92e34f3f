/*
 * Converts heights in a stroke font to pixel rows in pure integer arithmetic, and looks up a font
 * by number.
 */
#include "graphics/fonts/stroke_font.h"

#include <cstdint>

namespace graphics::fonts {

int RowPixels(const StrokeFont& font, int sub_units, int cap_pixels) {
  const std::int64_t denominator = 2 * std::int64_t{kSubUnits} * font.height;
  const std::int64_t numerator = 2 * std::int64_t{sub_units} * cap_pixels + denominator / 2;
  // Rounded down, also above the capitals, where the numerator is negative.
  const std::int64_t quotient = numerator / denominator;
  // Division truncates toward zero, hence the correction: height 20, cap_pixels 10 and sub_units
  // -10 give -120 / 160, quotient 0, so row -1.
  return static_cast<int>(numerator % denominator < 0 ? quotient - 1 : quotient);
}

const StrokeFont* StrokeFontNumber(int font) {
  switch (font) {
    case 1:
      return &kTripFont;
    case 2:
      return &kLittFont;
    case 3:
      return &kSansFont;
    case 4:
      return &kGothFont;
    default:
      return nullptr;
  }
}

}  // namespace graphics::fonts
