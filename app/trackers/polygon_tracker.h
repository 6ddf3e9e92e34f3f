#pragma once

#include <array>
#include <cstdint>

#include "app/trackers/tracker.h"

namespace trackers {

inline constexpr int kMaxPolygonPoints = 50;

struct PolygonPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

// The polygons tool's rubber band: the open chain points[0] - points[1] - ...
// - points[count - 1]. The last point and (x2, y2) follow the pointer; the
// others are the vertices fixed so far.
class PolygonTracker final : public Tracker {
 public:
  using Tracker::Tracker;
  // Starts a chain of two points, (x1, y1) and (x2, y2).
  void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2, std::int16_t new_y2,
           std::int16_t new_colour) override;
  // The chain's edges, without the closing one.
  void Draw() override;
  void Track(std::int16_t x, std::int16_t y) override;
  void Shift(std::int16_t dx, std::int16_t dy) override;

  // Fixes the following point and starts a new one at (x2, y2); at 50 points
  // nothing changes and the last point goes on following. Draws nothing:
  // callers hide the outline before and show it after.
  void AddPoint();

  // Always 2..50 points in use; a new tracker holds two points at (0, 0), as
  // its (x1, y1) and (x2, y2).
  std::array<PolygonPoint, kMaxPolygonPoints> points{};
  std::int16_t count = 2;
};

}  // namespace trackers
