/*
 * Draws the tracker's outline as a line between its two points.
 */
#include "tools/trackers/line_tracker.h"

namespace tools {

void LineTracker::Draw() {
  BeginOutline().line(x1, y1, x2, y2);
}

}  // namespace tools
