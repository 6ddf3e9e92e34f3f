// floodfill: the region search finds the area first, then the area is
// painted with the fill pattern. Painting never feeds back into the search,
// so a pattern holding the border colour or the seed's colour cannot stop
// the fill early or make it leak.
#include "graphics/choke_points.h"
#include "graphics/graphics.h"
#include "graphics/region_search.h"

namespace graphics {

void Graphics::floodfill(int x, int y, int border) {
  SpanWriter out(*this);
  const std::int64_t seed_x = static_cast<std::int64_t>(x) + viewport_.left;
  const std::int64_t seed_y = static_cast<std::int64_t>(y) + viewport_.top;
  if (seed_x < clip_.left || seed_x > clip_.right || seed_y < clip_.top || seed_y > clip_.bottom) {
    return;
  }
  const SearchBounds bounds{clip_.left, clip_.top, clip_.right, clip_.bottom};
  for (const Span& span :
       SearchRegion(vga_, bounds, static_cast<int>(seed_x), static_cast<int>(seed_y), border)) {
    const std::int64_t row = span.y - viewport_.top;
    out.Span(row, span.x1 - viewport_.left, span.x2 - viewport_.left, FillInk(row), RasterOp::Copy);
  }
}

}  // namespace graphics
