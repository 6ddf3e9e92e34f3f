// Span lists: the form in which every shape reaches the span choke point.
#include <algorithm>

#include "graphics/raster.h"

namespace graphics {

void MergeSpans(std::vector<Span>& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
  std::size_t kept = 0;
  for (const Span& span : spans) {
    if (kept > 0 && spans[kept - 1].y == span.y && span.x1 <= spans[kept - 1].x2 + 1) {
      spans[kept - 1].x2 = std::max(spans[kept - 1].x2, span.x2);
    } else {
      spans[kept++] = span;
    }
  }
  spans.resize(kept);
}

}  // namespace graphics
