#pragma once

#include "app/trackers/rect_tracker.h"

namespace trackers {

// A rectangle kept square: the side is the smaller of the pointer's
// distances from (x1, y1) along x and y, the corner lies in the pointer's
// quadrant, and the coordinate with the smaller distance follows the
// pointer exactly.
class SquareTracker final : public RectOutlineTracker {
 public:
  using RectOutlineTracker::RectOutlineTracker;
  void Track(std::int16_t x, std::int16_t y) override;
};

}  // namespace trackers
