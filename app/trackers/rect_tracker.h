#pragma once

#include "app/trackers/tracker.h"

namespace trackers {

// The rectangle with corners (x1, y1) and (x2, y2). Shared by the rectangle
// and square trackers, which differ only in how they follow the pointer.
class RectOutlineTracker : public Tracker {
 public:
  using Tracker::Tracker;
  void Draw() override;
};

// The frame of boxes, the magnifier, text, effects and greys: the second
// corner follows the pointer.
class RectTracker final : public RectOutlineTracker {
 public:
  using RectOutlineTracker::RectOutlineTracker;
};

}  // namespace trackers
