/*
 * Keeps an open chain of points whose last one follows the pointer until AddPoint fixes it and
 * appends another.
 */
#include "app/trackers/polygon_tracker.h"

namespace trackers {

void PolygonTracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                         std::int16_t new_y2, std::int16_t new_colour) {
  Tracker::Set(new_x1, new_y1, new_x2, new_y2, new_colour);
  count = 2;
  points[0] = {x1, y1};
  points[1] = {x2, y2};
}

void PolygonTracker::Draw() {
  graphics::Graphics& graphics = BeginOutline();
  // Stops one short of the last point, so count points give count - 1 edges.
  for (int i = 0; i + 1 < count; ++i) {
    graphics.line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

void PolygonTracker::Track(std::int16_t x, std::int16_t y) {
  Tracker::Track(x, y);
  points[count - 1] = {x, y};
}

void PolygonTracker::Shift(std::int16_t dx, std::int16_t dy) {
  Tracker::Shift(dx, dy);
  for (int i = 0; i < count; ++i) {
    points[i].x = static_cast<std::int16_t>(points[i].x + dx);
    points[i].y = static_cast<std::int16_t>(points[i].y + dy);
  }
}

void PolygonTracker::AddPoint() {
  if (count >= kMaxPolygonPoints) return;
  ++count;
  // The new point starts at the pointer's last place and stays there until Track moves it.
  points[count - 1] = {x2, y2};
}

}  // namespace trackers
