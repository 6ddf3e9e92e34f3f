#pragma once

#include "app/trackers/tracker.h"

namespace trackers {

// A line from (x1, y1) to (x2, y2): the lines tool's rubber band.
class LineTracker final : public Tracker {
 public:
  using Tracker::Tracker;
  void Draw() override;
};

}  // namespace trackers
