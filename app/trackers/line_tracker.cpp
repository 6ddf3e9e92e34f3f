/*
 * Draws the outline as one line between the tracker's two points.
 */
#include "app/trackers/line_tracker.h"

namespace trackers {

void LineTracker::Draw() {
  BeginOutline().line(x1, y1, x2, y2);
}

}  // namespace trackers
