/*
 * Draws the tracker's outline as a rectangle between two opposite corners.
 */
#include "tools/trackers/rect_tracker.h"

namespace tools {

void RectOutlineTracker::Draw() {
  BeginOutline().rectangle(x1, y1, x2, y2);
}

}  // namespace tools
