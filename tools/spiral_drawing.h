#pragma once

#include <cstdint>

#include "graphics/graphics.h"

namespace app {
struct App;
}

namespace tools {

// The parameters of a spiral, in pixels: the centre of the fixed circle, its
// radius R, the rolling circle's radius r and the pen's distance d from the
// rolling circle's centre.
struct SpiralFigure {
  int x1 = 0;
  int y1 = 0;
  int fixed_radius = 75;
  int rolling_radius = 50;
  int pen = 30;
};

// The curve of a pen on a circle rolling inside another (a hypotrochoid),
// one step of 0.05 radians at a time. The angle is a double, so it goes on
// growing for as long as the user watches.
class SpiralCurve {
 public:
  explicit SpiralCurve(const SpiralFigure& figure);
  // Where the pen starts, at angle 0.
  graphics::Point Start() const;
  // The next point, truncated toward zero.
  graphics::Point Next();
  double Angle() const { return t_; }

 private:
  double x1_, y1_;
  double k_;         // R / r - 1
  double distance_;  // R - r, from the fixed centre to the rolling one
  double pen_;
  double t_ = 0.0;
};

// Draws the next `steps` segments of the curve from the current position.
// Each new end pixel keeps its old colour until the next segment, which
// starts there, paints it.
void DrawSpiralSteps(graphics::Graphics& g, SpiralCurve& curve, std::int64_t steps);

// Draws the spiral in the colour with the panel's line thickness until a
// mouse button is pressed (after the press that started it has been
// released) or the window is asked to close, at a pace a user can follow.
// The caller waits for the release of the stopping press.
void DrawSpiral(app::App& app, const SpiralFigure& figure, int colour);

}  // namespace tools
