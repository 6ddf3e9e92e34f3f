#include "tools/spiral_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace tools {

namespace {

constexpr double kStep = 0.05;
// So many steps a frame of the display: the default figure closes in about
// a second instead of within one frame.
constexpr std::int64_t kStepsPerFrame = 4;
constexpr std::uint64_t kFrameMs = 16;

}  // namespace

SpiralCurve::SpiralCurve(const SpiralFigure& figure)
    : x1_(figure.x1), y1_(figure.y1), pen_(figure.pen) {
  // A rolling circle of radius 0 would make R / r undefined: it rolls as the
  // smallest circle there is, of radius 1.
  const int r = figure.rolling_radius == 0 ? 1 : figure.rolling_radius;
  k_ = static_cast<double>(figure.fixed_radius) / r - 1.0;
  distance_ = figure.fixed_radius - r;
}

graphics::Point SpiralCurve::Start() const {
  return {static_cast<int>(x1_ + distance_ + pen_), static_cast<int>(y1_)};
}

graphics::Point SpiralCurve::Next() {
  t_ += kStep;
  const double kt = k_ * t_;
  const double x = x1_ + distance_ * std::cos(t_) + pen_ * std::cos(kt);
  const double y = y1_ + distance_ * std::sin(t_) - pen_ * std::sin(kt);
  return {static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

void DrawSpiralSteps(graphics::Graphics& g, SpiralCurve& curve, std::int64_t steps) {
  for (std::int64_t i = 0; i < steps; ++i) {
    const graphics::Point p = curve.Next();
    const int c = g.getpixel(p.x, p.y);
    g.lineto(p.x, p.y);
    g.putpixel(g.getx(), g.gety(), c);
  }
}

void DrawSpiral(app::App& app, const SpiralFigure& figure, int colour) {
  graphics::Graphics& g = app.g;
  SpiralCurve curve(figure);
  const graphics::Point start = curve.Start();
  g.setcolor(colour);
  g.moveto(start.x, start.y);
  g.setwritemode(graphics::WriteMode::Copy);
  g.setlinestyle(graphics::kSolidLine, 0, app.state.line_thickness);
  app.mouse.WaitForRelease();
  platform::Timer& timer = app.machine.timer;
  const std::uint64_t started = timer.Milliseconds();
  std::int64_t drawn = 0;
  for (;;) {
    const auto frames = static_cast<std::int64_t>((timer.Milliseconds() - started) / kFrameMs);
    // At most a frame's steps between two looks at the buttons, so that a
    // machine that kept us waiting is caught up without a burst.
    const std::int64_t due = std::min((frames + 1) * kStepsPerFrame - drawn, kStepsPerFrame);
    if (due > 0) {
      DrawSpiralSteps(g, curve, due);
      drawn += due;
    }
    if (app.mouse.MouseButtons() != 0) break;
    // Closing the window is answered by the main loop's exit flow.
    if (app.machine.display.CloseRequested()) break;
  }
}

}  // namespace tools
