// The drawing state: viewport and clip rectangle, colour, line and fill
// style. A setting out of range is refused with kGrError and changes nothing.
#include <algorithm>

#include "graphics/fill_patterns.h"
#include "graphics/graphics.h"

namespace graphics {

void Graphics::setviewport(int x1, int y1, int x2, int y2, Clip clip) {
  if (x1 < 0 || y1 < 0 || x2 >= platform::kScreenWidth || y2 >= platform::kScreenHeight ||
      x1 > x2 || y1 > y2) {
    result_ = kGrError;
    return;
  }
  viewport_ = Viewport{x1, y1, x2, y2, clip};
  clip_ = clip == Clip::On ? ClipRect{x1, y1, x2, y2} : ClipRect{};
  cursor_x_ = 0;
  cursor_y_ = 0;
}

void Graphics::setcolor(int colour) {
  colour_ = colour & 15;
}

void Graphics::setlinestyle(int style, unsigned /*pattern*/, int thickness) {
  // Only solid lines exist here; the pattern belongs to the user-defined style.
  if (style != kSolidLine || (thickness != kNormWidth && thickness != kThickWidth)) {
    result_ = kGrError;
    return;
  }
  thickness_ = thickness;
}

void Graphics::setfillstyle(int pattern, int colour) {
  if (pattern < kEmptyFill || pattern > kCloseDotFill) {
    result_ = kGrError;
    return;
  }
  fill_style_ = pattern;
  fill_colour_ = colour & 15;
}

SpanInk Graphics::FillInk(std::int64_t y) const {
  return PatternInk(FillPatternOf(fill_style_), fill_colour_,
                    static_cast<int>((y + viewport_.top) & 7));
}

}  // namespace graphics
