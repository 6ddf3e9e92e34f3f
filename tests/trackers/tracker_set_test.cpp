#include "app/trackers/tracker_set.h"

#include <gtest/gtest.h>

#include "tests/trackers/scramble.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

// Catches a kind that names the wrong instance: the tool table would then
// hand, say, the circles tool the ellipse tracker.
TEST(TrackerSet, EachKindNamesItsOwnInstance) {
  Screen screen;
  TrackerSet trackers(screen.graphics());
  EXPECT_EQ(&trackers.Get(TrackerKind::Rect), &trackers.Rect());
  EXPECT_EQ(&trackers.Get(TrackerKind::Square), &trackers.Square());
  EXPECT_EQ(&trackers.Get(TrackerKind::Line), &trackers.Line());
  EXPECT_EQ(&trackers.Get(TrackerKind::Circle), &trackers.Circle());
  EXPECT_EQ(&trackers.Get(TrackerKind::TwoRect), &trackers.TwoRect());
  EXPECT_EQ(&trackers.Get(TrackerKind::RectCopy), &trackers.RectCopy());
  EXPECT_EQ(&trackers.Get(TrackerKind::Polygon), &trackers.Polygon());
  EXPECT_EQ(&trackers.Get(TrackerKind::Spiral), &trackers.Spiral());
  EXPECT_EQ(&trackers.Get(TrackerKind::Ellipse), &trackers.Ellipse());
}

// At start-up the rectangle tracker is current and no outline is shown.
TEST(TrackerSet, StartsHiddenWithTheRectangleTrackerCurrent) {
  Screen screen;
  TrackerSet trackers(screen.graphics());
  EXPECT_EQ(trackers.CurrentKind(), TrackerKind::Rect);
  EXPECT_EQ(&trackers.Current(), &trackers.Rect());
  for (const TrackerKind kind : kAllKinds) {
    const Tracker& tracker = trackers.Get(kind);
    EXPECT_FALSE(tracker.visible) << KindName(kind);
    EXPECT_EQ(tracker.x1 | tracker.y1 | tracker.x2 | tracker.y2 | tracker.colour, 0)
        << KindName(kind);
  }
  trackers.MakeCurrent(TrackerKind::Spiral);
  EXPECT_EQ(&trackers.Current(), &trackers.Spiral());
}

}  // namespace
}  // namespace trackers::testing
