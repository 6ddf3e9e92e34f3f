#include "app/trackers/angle_table.h"

#include <cmath>

namespace trackers {
namespace {

struct Angles {
  AngleTable sin{};
  AngleTable cos{};
};

// Only the angles 0..84 degrees are computed, in extended precision and then
// rounded; the rest are mirrored from them. Plain double sines leave sin(180)
// and sin(360) a few units of 1e-16 away from 0 and cos(240) just beyond -0.5,
// and truncation turns such a speck into a one-pixel step: the last vertex
// would miss the first one, leaving a gap in the outline, and mirrored
// vertices would land on different pixels.
Angles BuildAngles() {
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  constexpr int kHalfTurn = kAngleSteps / 2;  // 180 degrees
  constexpr int kQuarter = kHalfTurn / 2;     // 84 degrees, the last below 90
  Angles angles;
  for (int i = 0; i <= kQuarter; ++i) {
    const long double angle = kPi * i / kHalfTurn;
    angles.sin[i] = static_cast<double>(std::sin(angle));
    angles.cos[i] = static_cast<double>(std::cos(angle));
  }
  // 96..180 degrees: sin(180 - a) = sin(a), cos(180 - a) = -cos(a).
  for (int i = kQuarter + 1; i <= kHalfTurn; ++i) {
    angles.sin[i] = angles.sin[kHalfTurn - i];
    angles.cos[i] = -angles.cos[kHalfTurn - i];
  }
  // 192..360 degrees: sin(180 + a) = -sin(a), cos(180 + a) = -cos(a).
  for (int i = kHalfTurn + 1; i <= kAngleSteps; ++i) {
    angles.sin[i] = -angles.sin[i - kHalfTurn];
    angles.cos[i] = -angles.cos[i - kHalfTurn];
  }
  return angles;
}

const Angles& TheAngles() {
  static const Angles angles = BuildAngles();
  return angles;
}

}  // namespace

const AngleTable& SinTable() {
  return TheAngles().sin;
}
const AngleTable& CosTable() {
  return TheAngles().cos;
}

}  // namespace trackers
