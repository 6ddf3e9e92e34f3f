// Filled polygons by scan conversion: a pixel is filled when its centre lies
// inside by the even-odd rule, so concave, self-touching and self-crossing
// polygons all fill; the closed outline is drawn on top.
#include <algorithm>
#include <cmath>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"

namespace graphics {

void Graphics::fillpoly(std::span<const Point> points) {
  if (points.empty()) return;
  SpanWriter out(*this);
  const auto [low, high] = std::minmax_element(
      points.begin(), points.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
  const RowWindow rows = VisibleRows();
  const std::int64_t first = std::max<std::int64_t>(low->y, rows.first);
  const std::int64_t last = std::min<std::int64_t>(high->y, rows.last);
  std::vector<double> crossings;
  for (std::int64_t y = first; y <= last; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // Each edge owns its upper end and not its lower one, so a vertex on
      // the scan row is counted once where the boundary passes through it
      // and twice or not at all where it only touches the row.
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
        // Exact whenever the crossing is a whole pixel position (for any
        // coordinates of 16 bits).
        const double along = static_cast<double>(y - a.y) * (static_cast<double>(b.x) - a.x);
        crossings.push_back(a.x + along / (static_cast<double>(b.y) - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    const SpanInk ink = FillInk(y);
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const std::int64_t left = static_cast<std::int64_t>(std::ceil(crossings[i]));
      const std::int64_t right = static_cast<std::int64_t>(std::floor(crossings[i + 1]));
      if (left <= right) out.Span(y, left, right, ink, RasterOp::Copy);
    }
  }
  // The outline of a fill is always copied, whatever the write mode.
  spans_.clear();
  AppendChain(points, Chain::Closed, spans_);
  WriteOutline(spans_, WriteMode::Copy);
}

}  // namespace graphics
