#pragma once

#include <array>
#include <memory>

#include "app/trackers/circle_tracker.h"
#include "app/trackers/line_tracker.h"
#include "app/trackers/polygon_tracker.h"
#include "app/trackers/rect_copy_tracker.h"
#include "app/trackers/rect_tracker.h"
#include "app/trackers/spiral_tracker.h"
#include "app/trackers/square_tracker.h"
#include "app/trackers/tracker.h"
#include "app/trackers/two_rect_tracker.h"
#include "graphics/graphics.h"

namespace trackers {

// The nine tracker instances, in the order in which they are created.
enum class TrackerKind {
  Rect,
  Square,
  Line,
  Circle,
  TwoRect,
  RectCopy,
  Polygon,
  Spiral,
  Ellipse,
};
inline constexpr int kTrackerCount = 9;

// The nine trackers of the run and which one is current, the one that the
// selected tool uses. All start hidden; the rectangle tracker is current.
class TrackerSet {
 public:
  explicit TrackerSet(graphics::Graphics& graphics);
  TrackerSet(const TrackerSet&) = delete;
  TrackerSet& operator=(const TrackerSet&) = delete;

  Tracker& Get(TrackerKind kind) { return *by_kind_[static_cast<int>(kind)]; }
  Tracker& Current() { return Get(current_); }
  TrackerKind CurrentKind() const { return current_; }
  // Does not hide the tracker that was current: tool selection does that
  // before.
  void MakeCurrent(TrackerKind kind) { current_ = kind; }

  // The instances with their own operations or fields.
  RectTracker& Rect() { return *rect_; }
  SquareTracker& Square() { return *square_; }
  LineTracker& Line() { return *line_; }
  CircleTracker& Circle() { return *circle_; }
  TwoRectTracker& TwoRect() { return *two_rect_; }
  RectCopyTracker& RectCopy() { return *rect_copy_; }
  PolygonTracker& Polygon() { return *polygon_; }
  SpiralTracker& Spiral() { return *spiral_; }
  EllipseTracker& Ellipse() { return *ellipse_; }

 private:
  // Declared in the order of creation.
  std::unique_ptr<RectTracker> rect_;
  std::unique_ptr<SquareTracker> square_;
  std::unique_ptr<LineTracker> line_;
  std::unique_ptr<CircleTracker> circle_;
  std::unique_ptr<TwoRectTracker> two_rect_;
  std::unique_ptr<RectCopyTracker> rect_copy_;
  std::unique_ptr<PolygonTracker> polygon_;
  std::unique_ptr<SpiralTracker> spiral_;
  std::unique_ptr<EllipseTracker> ellipse_;
  std::array<Tracker*, kTrackerCount> by_kind_;
  TrackerKind current_ = TrackerKind::Rect;
};

}  // namespace trackers
