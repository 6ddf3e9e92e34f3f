// Bars: a rectangle filled with the fill pattern, without an outline and
// always copied.
#include <algorithm>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"

namespace graphics {

void Graphics::bar(int left, int top, int right, int bottom) {
  SpanWriter out(*this);
  const RowWindow rows = VisibleRows();
  const std::int64_t first = std::max<std::int64_t>(std::min(top, bottom), rows.first);
  const std::int64_t last = std::min<std::int64_t>(std::max(top, bottom), rows.last);
  const int l = std::min(left, right);
  const int r = std::max(left, right);
  for (std::int64_t y = first; y <= last; ++y) out.Span(y, l, r, FillInk(y), RasterOp::Copy);
}

}  // namespace graphics
