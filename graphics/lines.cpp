// Lines, the current position, rectangles and polylines: the outlines that
// the write mode applies to. An outline is built as spans first, so that in
// XOR mode every pixel of it is inverted exactly once, corners and joints
// included, and drawing it twice gives the screen back.
#include <algorithm>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"
#include "graphics/line_spans.h"

namespace graphics {

void Graphics::WriteOutline(std::vector<Span>& spans, WriteMode mode) {
  SpanWriter out(*this);
  const SpanInk ink = SolidInk(colour_);
  if (mode == WriteMode::Xor) {
    MergeSpans(spans);
    for (const Span& span : spans) out.Span(span.y, span.x1, span.x2, ink, RasterOp::Xor);
  } else {
    for (const Span& span : spans) out.Span(span.y, span.x1, span.x2, ink, RasterOp::Copy);
  }
}

void Graphics::AppendChain(std::span<const Point> points, Chain chain,
                           std::vector<Span>& spans) const {
  if (points.empty()) return;
  const RowWindow rows = VisibleRows();
  if (points.size() == 1) {
    AppendLineSpans(points[0].x, points[0].y, points[0].x, points[0].y, thickness_, rows, spans);
    return;
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    AppendLineSpans(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, thickness_, rows,
                    spans);
  }
  if (chain == Chain::Closed) {
    AppendLineSpans(points.back().x, points.back().y, points[0].x, points[0].y, thickness_, rows,
                    spans);
  }
}

void Graphics::line(int x1, int y1, int x2, int y2) {
  SpanWriter out(*this);
  // One line never covers a pixel twice, so even in XOR mode it is written
  // as it is generated.
  const SpanInk ink = SolidInk(colour_);
  // Most lines lie wholly inside the clip rectangle (a thick one with its
  // extra pixel on every side): those skip the clip tests and the 64-bit
  // arithmetic that far-away ends need.
  const std::int64_t reach = thickness_ == kThickWidth ? 1 : 0;
  const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (out.Contains(left - reach, top - reach, right + reach, bottom + reach)) {
    // A flat line is widened into the rows above and below, a steep one
    // sideways.
    const std::int64_t row_reach = right - left >= bottom - top ? reach : 0;
    const int first_row = static_cast<int>(top - row_reach) + out.origin_y();
    const int last_row = static_cast<int>(bottom + row_reach) + out.origin_y();
    const int sx1 = x1 + out.origin_x(), sy1 = y1 + out.origin_y();
    const int sx2 = x2 + out.origin_x(), sy2 = y2 + out.origin_y();
    if (write_mode_ == WriteMode::Xor) {
      WriteScreenLine(sx1, sy1, sx2, sy2, thickness_,
                      out.Unclipped<RasterOp::Xor>(ink, first_row, last_row));
    } else {
      WriteScreenLine(sx1, sy1, sx2, sy2, thickness_,
                      out.Unclipped<RasterOp::Copy>(ink, first_row, last_row));
    }
    return;
  }
  if (write_mode_ == WriteMode::Xor) {
    ForEachLineSpan(x1, y1, x2, y2, thickness_, VisibleRows(),
                    [&out, ink](std::int64_t y, std::int64_t from, std::int64_t to) {
                      out.Span(y, from, to, ink, RasterOp::Xor);
                    });
  } else {
    ForEachLineSpan(x1, y1, x2, y2, thickness_, VisibleRows(),
                    [&out, ink](std::int64_t y, std::int64_t from, std::int64_t to) {
                      out.Span(y, from, to, ink, RasterOp::Copy);
                    });
  }
}

void Graphics::moveto(int x, int y) {
  cursor_x_ = x;
  cursor_y_ = y;
}

void Graphics::lineto(int x, int y) {
  line(cursor_x_, cursor_y_, x, y);
  moveto(x, y);
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
  const std::int64_t l = std::min(left, right);
  const std::int64_t r = std::max(left, right);
  const std::int64_t t = std::min(top, bottom);
  const std::int64_t b = std::max(top, bottom);
  // A thick rectangle is a band three pixels wide centred on the edges,
  // with square corners.
  const std::int64_t reach = thickness_ == kThickWidth ? 1 : 0;
  const RowWindow rows = VisibleRows();
  const std::int64_t first = std::max(t - reach, rows.first);
  const std::int64_t last = std::min(b + reach, rows.last);
  spans_.clear();
  for (std::int64_t y = first; y <= last; ++y) {
    if (y <= t + reach || y >= b - reach) {
      spans_.push_back({y, l - reach, r + reach});
    } else {
      spans_.push_back({y, l - reach, l + reach});
      spans_.push_back({y, r - reach, r + reach});
    }
  }
  WriteOutline(spans_, write_mode_);
}

void Graphics::drawpoly(std::span<const Point> points) {
  spans_.clear();
  AppendChain(points, Chain::Open, spans_);
  WriteOutline(spans_, write_mode_);
}

}  // namespace graphics
