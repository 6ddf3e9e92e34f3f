/*
 * Draws the outline as a rectangle between two opposite corners.
 */
#include "app/trackers/rect_tracker.h"

namespace trackers {

void RectOutlineTracker::Draw() {
  BeginOutline().rectangle(x1, y1, x2, y2);
}

}  // namespace trackers
