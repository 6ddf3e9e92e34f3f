/*
 * Finds the square's far corner by cutting the pointer's longer distance from (x1, y1) down to the
 * shorter one.
 */
#include "app/trackers/square_tracker.h"

#include <cstdlib>

namespace trackers {
namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

void SquareTracker::Track(std::int16_t x, std::int16_t y) {
  const int dx = x - x1;
  const int dy = y - y1;
  if (std::abs(dx) <= std::abs(dy)) {
    x2 = x;
    y2 = static_cast<std::int16_t>(y1 + Sign(dy) * std::abs(dx));
  } else {
    // From (10, 10), a pointer at (30, 4) gives the corner (16, 4).
    y2 = y;
    x2 = static_cast<std::int16_t>(x1 + Sign(dx) * std::abs(dy));
  }
}

}  // namespace trackers
