#pragma once

#include "app/trackers/tracker.h"

namespace trackers {

// An ellipse outline around the centre (x1, y1) with the horizontal radius
// x2 and the vertical radius y2. Shared by the circle and ellipse trackers,
// which differ only in how the radii follow the pointer.
class RoundOutlineTracker : public Tracker {
 public:
  using Tracker::Tracker;
  // The centre and colour as given, both radii 0; the given x2, y2 are not
  // used.
  void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2, std::int16_t new_y2,
           std::int16_t new_colour) override;
  void Draw() override;
  // Only the centre moves: the radii are sizes, not places.
  void Shift(std::int16_t dx, std::int16_t dy) override;
};

// Both radii are the larger of the pointer's distances from the centre along
// x and y (not the Euclidean distance).
class CircleTracker final : public RoundOutlineTracker {
 public:
  using RoundOutlineTracker::RoundOutlineTracker;
  void Track(std::int16_t x, std::int16_t y) override;
};

// The radii are the pointer's distances from the centre along x and y.
class EllipseTracker final : public RoundOutlineTracker {
 public:
  using RoundOutlineTracker::RoundOutlineTracker;
  void Track(std::int16_t x, std::int16_t y) override;
};

}  // namespace trackers
