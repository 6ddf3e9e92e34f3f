/*
 * Creates one tracker of each kind on the same graphics object and builds the table through which
 * Get and Current reach them as plain Trackers.
 */
#include "app/trackers/tracker_set.h"

namespace trackers {

// The pointers in by_kind_ own nothing, and their order must match TrackerKind, whose value is the
// index. The table is declared after the owners, so they are already filled when get() runs.
TrackerSet::TrackerSet(graphics::Graphics& graphics)
    : rect_(std::make_unique<RectTracker>(graphics)),
      square_(std::make_unique<SquareTracker>(graphics)),
      line_(std::make_unique<LineTracker>(graphics)),
      circle_(std::make_unique<CircleTracker>(graphics)),
      two_rect_(std::make_unique<TwoRectTracker>(graphics)),
      rect_copy_(std::make_unique<RectCopyTracker>(graphics)),
      polygon_(std::make_unique<PolygonTracker>(graphics)),
      spiral_(std::make_unique<SpiralTracker>(graphics)),
      ellipse_(std::make_unique<EllipseTracker>(graphics)),
      by_kind_{rect_.get(),      square_.get(),  line_.get(),   circle_.get(), two_rect_.get(),
               rect_copy_.get(), polygon_.get(), spiral_.get(), ellipse_.get()} {}

}  // namespace trackers
