#pragma once

#include <array>

namespace trackers {

// The vertex angles of an ellipse outline: i * 12 degrees for i = 0..30, so
// that entry 30 closes the outline where entry 0 began.
inline constexpr int kAngleSteps = 30;
using AngleTable = std::array<double, kAngleSteps + 1>;

// sin(i * pi / 15) and cos(i * pi / 15). Built on the first call and never
// changed afterwards; start-up calls them once so that no drawing pays for it.
const AngleTable& SinTable();
const AngleTable& CosTable();

}  // namespace trackers
