// Ellipse outlines and filled ellipses, axis-parallel, without aspect
// correction. The outline is traced in one quadrant by the midpoint method
// and mirrored, so it is symmetric about both axes through the centre.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"

namespace graphics {
namespace {

// Radii far beyond the screen are held to this, which keeps every sum of the
// midpoint method well inside 64 bits.
constexpr std::int64_t kMaxRadius = 16383;

std::int64_t Radius(int radius) {
  return std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(radius)), kMaxRadius);
}

// One outline point of the quadrant right and above the centre, as offsets
// (x right, y up). `flat` says the outline there is more horizontal than
// vertical, which decides how a thick outline widens it.
struct QuadrantPoint {
  std::int64_t x;
  std::int64_t y;
  bool flat;
};

// From (0, ry) to (rx, 0), every point once, x never decreasing and y never
// increasing. All sums are kept four times larger so that they stay whole.
std::vector<QuadrantPoint> TraceQuadrant(std::int64_t rx, std::int64_t ry) {
  std::vector<QuadrantPoint> points;
  if (rx == 0 || ry == 0) {
    // A flat or upright ellipse is a line through the centre.
    if (ry == 0) {
      for (std::int64_t x = 0; x <= rx; ++x) points.push_back({x, 0, true});
    } else {
      for (std::int64_t y = ry; y >= 0; --y) points.push_back({0, y, false});
    }
    return points;
  }
  const std::int64_t a2 = rx * rx;
  const std::int64_t b2 = ry * ry;
  std::int64_t x = 0;
  std::int64_t y = ry;
  // Region where the slope is gentler than 1: x steps every time.
  std::int64_t d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x < a2 * y) {
    points.push_back({x, y, true});
    if (d >= 0) {
      --y;
      d -= 8 * a2 * y;
    }
    ++x;
    d += 8 * b2 * x + 4 * b2;
  }
  // Steep region: y steps every time.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    points.push_back({x, y, false});
    if (d <= 0) {
      ++x;
      d += 8 * b2 * x;
    }
    --y;
    d += 4 * a2 - 8 * a2 * y;
  }
  // The midpoint steps can stop short of the end of the axis; close the row.
  for (std::int64_t end = points.back().x + 1; end <= rx; ++end) points.push_back({end, 0, true});
  return points;
}

// Which outline points an arc from `start` to `end` degrees keeps,
// counter-clockwise from the positive x axis as the screen shows it.
class ArcFilter {
 public:
  ArcFilter(int start, int end, std::int64_t rx, std::int64_t ry)
      : full_(std::abs(static_cast<std::int64_t>(end) - start) >= 360),
        start_(Normalised(start)),
        sweep_(Normalised(static_cast<double>(end) - start)),
        rx_(static_cast<double>(rx)),
        ry_(static_cast<double>(ry)) {}

  bool Keeps(std::int64_t x, std::int64_t y_up) const {
    if (full_) return true;
    const double angle = std::atan2(static_cast<double>(y_up) * rx_, static_cast<double>(x) * ry_);
    return Normalised(angle * 180.0 / std::numbers::pi - start_) <= sweep_;
  }

 private:
  static double Normalised(double degrees) {
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
  }

  bool full_;
  double start_;
  double sweep_;
  double rx_;
  double ry_;
};

}  // namespace

void Graphics::ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  SpanWriter out(*this);
  const std::int64_t rx = Radius(x_radius);
  const std::int64_t ry = Radius(y_radius);
  const ArcFilter arc(start_angle, end_angle, rx, ry);
  const SpanInk ink = SolidInk(colour_);
  const bool thick = thickness_ == kThickWidth;
  for (const QuadrantPoint& point : TraceQuadrant(rx, ry)) {
    // The four mirror images, each once where the point lies on an axis.
    for (int mirror = 0; mirror < 4; ++mirror) {
      const std::int64_t sx = (mirror & 1) ? -1 : 1;
      const std::int64_t sy = (mirror & 2) ? -1 : 1;
      if ((sx < 0 && point.x == 0) || (sy < 0 && point.y == 0)) continue;
      if (!arc.Keeps(sx * point.x, sy * point.y)) continue;
      const std::int64_t px = x + sx * point.x;
      const std::int64_t py = y - sy * point.y;
      // Ellipses are not outlines of the write mode: always copied.
      if (!thick) {
        out.Span(py, px, px, ink, RasterOp::Copy);
      } else if (point.flat) {
        for (std::int64_t row = py - 1; row <= py + 1; ++row) {
          out.Span(row, px, px, ink, RasterOp::Copy);
        }
      } else {
        out.Span(py, px - 1, px + 1, ink, RasterOp::Copy);
      }
    }
  }
}

void Graphics::fillellipse(int x, int y, int x_radius, int y_radius) {
  {
    SpanWriter out(*this);
    const std::int64_t rx = Radius(x_radius);
    const std::int64_t ry = Radius(y_radius);
    // Each row is filled out to the outline's outermost pixel in it, so the
    // outline drawn on top leaves no gap.
    std::vector<std::int64_t> reach(static_cast<std::size_t>(ry) + 1, 0);
    for (const QuadrantPoint& point : TraceQuadrant(rx, ry)) {
      reach[point.y] = std::max(reach[point.y], point.x);
    }
    const RowWindow rows = VisibleRows();
    for (std::int64_t dy = -ry; dy <= ry; ++dy) {
      const std::int64_t row = static_cast<std::int64_t>(y) + dy;
      if (row < rows.first || row > rows.last) continue;
      const std::int64_t half = reach[dy < 0 ? -dy : dy];
      out.Span(row, x - half, x + half, FillInk(row), RasterOp::Copy);
    }
  }
  ellipse(x, y, 0, 360, x_radius, y_radius);
}

}  // namespace graphics
