/*
 * Draws circles and ellipses from a fixed centre in (x1, y1) and radii in (x2, y2). Set starts
 * both radii at 0 and Track derives them from the pointer, so they are never corners.
 */
#include "app/trackers/circle_tracker.h"

#include <algorithm>
#include <cstdlib>

#include "app/trackers/xor_ellipse.h"

namespace trackers {

void RoundOutlineTracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t /*new_x2*/,
                              std::int16_t /*new_y2*/, std::int16_t new_colour) {
  Tracker::Set(new_x1, new_y1, 0, 0, new_colour);
}

void RoundOutlineTracker::Draw() {
  XorEllipse(BeginOutline(), x1, y1, x2, y2);
}

void RoundOutlineTracker::Shift(std::int16_t dx, std::int16_t dy) {
  x1 = static_cast<std::int16_t>(x1 + dx);
  y1 = static_cast<std::int16_t>(y1 + dy);
}

void CircleTracker::Track(std::int16_t x, std::int16_t y) {
  // Centre (100, 100) and pointer (130, 90) give distances 30 and 10, so radius 30.
  const int radius = std::max(std::abs(x - x1), std::abs(y - y1));
  x2 = y2 = static_cast<std::int16_t>(radius);
}

void EllipseTracker::Track(std::int16_t x, std::int16_t y) {
  x2 = static_cast<std::int16_t>(std::abs(x - x1));
  y2 = static_cast<std::int16_t>(std::abs(y - y1));
}

}  // namespace trackers
