/*
 * Draws the source rectangle and, while copying, a second one placed by its lower-right corner;
 * Track moves one or the other.
 */
#include "app/trackers/rect_copy_tracker.h"

namespace trackers {

void RectCopyTracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                          std::int16_t new_y2, std::int16_t new_colour) {
  Tracker::Set(new_x1, new_y1, new_x2, new_y2, new_colour);
  copying = 0;
}

void RectCopyTracker::Draw() {
  graphics::Graphics& graphics = BeginOutline();
  graphics.rectangle(x1, y1, x2, y2);
  // Source (10, 20)-(50, 40) with (cx, cy) at (100, 90) gives (60, 70)-(100, 90).
  if (copying == 1) graphics.rectangle(cx + x1 - x2, cy + y1 - y2, cx, cy);
}

void RectCopyTracker::Track(std::int16_t x, std::int16_t y) {
  if (copying != 0) {
    cx = x;
    cy = y;
  } else {
    Tracker::Track(x, y);
  }
}

void RectCopyTracker::Shift(std::int16_t dx, std::int16_t dy) {
  Tracker::Shift(dx, dy);
  cx = static_cast<std::int16_t>(cx + dx);
  cy = static_cast<std::int16_t>(cy + dy);
}

void RectCopyTracker::ToggleCopy() {
  // Must run before the state changes, as it takes off the outline drawn from the old values.
  DrawIfVisible();
  if (copying != 0) {
    copying = 0;
  } else {
    copying = 1;
    cx = x2;
    cy = y2;
  }
  DrawIfVisible();
}

}  // namespace trackers
