/*
 * Shows the spiral's parameters as two circles and a pen handle, and lets the pointer adjust one
 * at a time. The mode picks what Track changes, and NextMode steps through the choices. The radii
 * live in the base's x2 and y2, the pen distance in d.
 */
#include "app/trackers/spiral_tracker.h"

#include <algorithm>
#include <cstdlib>

#include "app/trackers/xor_ellipse.h"

namespace trackers {
namespace {

constexpr std::int16_t kStartFixedRadius = 75;
constexpr std::int16_t kStartRollingRadius = 50;
constexpr std::int16_t kStartPen = 30;
constexpr int kHandleHalf = 2;

}  // namespace

void SpiralTracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t /*new_x2*/,
                        std::int16_t /*new_y2*/, std::int16_t new_colour) {
  // The start radii travel in the places of x2 and y2.
  Tracker::Set(new_x1, new_y1, kStartFixedRadius, kStartRollingRadius, new_colour);
  d = kStartPen;
  mode = kSpiralCentre;
}

void SpiralTracker::Draw() {
  graphics::Graphics& graphics = BeginOutline();
  const int rolling_x = x1 + kRollingOffset;
  XorEllipse(graphics, x1, y1, x2, x2);
  XorEllipse(graphics, rolling_x, y1, y2, y2);
  // With x1 = 100 and d = 30 the handle is centred on 180 and spans columns 178..182.
  graphics.rectangle(rolling_x + d - kHandleHalf, y1 - kHandleHalf, rolling_x + d + kHandleHalf,
                     y1 + kHandleHalf);
}

void SpiralTracker::Track(std::int16_t x, std::int16_t y) {
  const int rolling_x = x1 + kRollingOffset;
  switch (mode) {
    case kSpiralCentre:
      x1 = x;
      y1 = y;
      break;
    case kSpiralFixed:
      x2 = static_cast<std::int16_t>(std::max(std::abs(x - x1), std::abs(y - y1)));
      break;
    case kSpiralRolling:
      // Measured from the rolling circle's drawn centre, not from (x1, y1).
      y2 = static_cast<std::int16_t>(std::max(std::abs(x - rolling_x), std::abs(y - y1)));
      break;
    case kSpiralPen:
      // Only the column counts, and a pointer left of the centre gives a positive distance too.
      d = static_cast<std::int16_t>(std::abs(x - rolling_x));
      break;
    default:
      break;
  }
}

void SpiralTracker::Shift(std::int16_t dx, std::int16_t dy) {
  x1 = static_cast<std::int16_t>(x1 + dx);
  y1 = static_cast<std::int16_t>(y1 + dy);
}

void SpiralTracker::NextMode() {
  if (mode >= kSpiralPen) {
    mode = kSpiralCentre;
  } else {
    ++mode;
  }
}

}  // namespace trackers
