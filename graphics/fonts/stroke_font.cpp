#include "graphics/fonts/stroke_font.h"

namespace graphics::fonts {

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
