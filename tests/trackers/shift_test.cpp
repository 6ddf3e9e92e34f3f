// Scrolling shifts the current tracker by a band and back.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/trackers/tracker_set.h"
#include "tests/trackers/scramble.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

// Every field of a tracker, its own ones included.
std::vector<int> Fields(TrackerSet& trackers, TrackerKind kind) {
  const Tracker& t = trackers.Get(kind);
  // Flags join the coordinates as ints, so one vector comparison covers the tracker's whole state.
  std::vector<int> fields = {t.x1, t.y1, t.x2, t.y2, t.colour, t.visible};
  switch (kind) {
    case TrackerKind::TwoRect: {
      const TwoRectTracker& two = trackers.TwoRect();
      fields.insert(fields.end(), {two.sx1, two.sy1, two.sx2, two.sy2, two.second});
      break;
    }
    case TrackerKind::RectCopy: {
      const RectCopyTracker& copy = trackers.RectCopy();
      fields.insert(fields.end(), {copy.cx, copy.cy, copy.copying});
      break;
    }
    case TrackerKind::Polygon: {
      const PolygonTracker& polygon = trackers.Polygon();
      fields.push_back(polygon.count);
      // Does not stop at count, so a change to a point past the used ones also shows up in the
      // comparison.
      for (const PolygonPoint& p : polygon.points) fields.insert(fields.end(), {p.x, p.y});
      break;
    }
    case TrackerKind::Spiral:
      fields.insert(fields.end(), {trackers.Spiral().d, trackers.Spiral().mode});
      break;
    default:
      break;
  }
  return fields;
}

// For these kinds x2 and y2 hold radii, which a shift must leave alone.
bool MovesOnlyItsCentre(TrackerKind kind) {
  return kind == TrackerKind::Circle || kind == TrackerKind::Ellipse || kind == TrackerKind::Spiral;
}

class BandShift : public ::testing::TestWithParam<TrackerKind> {
 protected:
  // Must be declared before trackers_, whose initializer takes its graphics; members are built in
  // declaration order.
  Screen screen_;
  TrackerSet trackers_{screen_.graphics()};
};

// Catches a field that a shift forgets to move (a second rectangle, a copy
// corner, polygon points) or moves only one way, radii moved as if they were
// places, and a visible outline left behind.
TEST_P(BandShift, DownAndBackRestoresEveryField) {
  const TrackerKind kind = GetParam();
  Tracker& tracker = trackers_.Get(kind);
  // A fixed seed for each kind makes a failing trial repeat on the next run.
  std::mt19937 random(42 + static_cast<int>(kind));
  for (int trial = 0; trial < 10; ++trial) {
    screen_.FillRandom(random);
    // Taken before the outline is shown, as the picture that must be back once it is hidden.
    const Planes blank = screen_.Snapshot();
    Scramble(trackers_, kind, random);
    tracker.Show();
    // Read after Show, so the comparison also checks that the tracker is still visible after both
    // shifts.
    const std::vector<int> before = Fields(trackers_, kind);
    // Copies are needed because tracker is a reference and the shift changes these fields.
    const int old_x1 = tracker.x1, old_y1 = tracker.y1, old_x2 = tracker.x2, old_y2 = tracker.y2;
    tracker.ShiftVisibly(0, 45);
    EXPECT_EQ(tracker.x1, old_x1);
    EXPECT_EQ(tracker.y1, old_y1 + 45);
    EXPECT_EQ(tracker.x2, old_x2);
    // A rectangle's y2 of 100 becomes 145, but a circle's radius of 100 stays 100.
    EXPECT_EQ(tracker.y2, MovesOnlyItsCentre(kind) ? old_y2 : old_y2 + 45);

    tracker.ShiftVisibly(0, -45);
    EXPECT_EQ(Fields(trackers_, kind), before) << "trial " << trial;
    // Hiding removes the outline at its restored place, so any pixel that still differs was left
    // by one of the shifts.
    tracker.Hide();
    EXPECT_TRUE(screen_.Snapshot() == blank) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(AllTrackers, BandShift, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) {
                           std::string name = KindName(info.param);
                           // GoogleTest does not accept hyphens in parameter names.
                           std::erase(name, '-');
                           return name;
                         });

// Catches the own fields staying behind when the shape moves.
TEST(BandShift, OwnFieldsMoveWithTheShape) {
  Screen screen;
  TrackerSet trackers(screen.graphics());
  trackers.TwoRect().Set(10, 20, 30, 40, 7);
  trackers.TwoRect().StartSecond(50, 60);
  trackers.TwoRect().Track(70, 80);
  // The second rectangle runs from (50, 60) to (70, 80), and both corners must move by (3, 45),
  // giving (53, 105) and (73, 125).
  trackers.TwoRect().Shift(3, 45);
  EXPECT_EQ(trackers.TwoRect().sx1, 53);
  EXPECT_EQ(trackers.TwoRect().sy1, 105);
  EXPECT_EQ(trackers.TwoRect().sx2, 73);
  EXPECT_EQ(trackers.TwoRect().sy2, 125);

  trackers.RectCopy().Set(10, 20, 30, 40, 7);
  trackers.RectCopy().ToggleCopy();
  // With copying on, Track places the copy's corner at (90, 100); the shift by (3, -45) then takes
  // it to (93, 55).
  trackers.RectCopy().Track(90, 100);
  trackers.RectCopy().Shift(3, -45);
  EXPECT_EQ(trackers.RectCopy().cx, 93);
  EXPECT_EQ(trackers.RectCopy().cy, 55);

  PolygonTracker& polygon = trackers.Polygon();
  polygon.Set(1, 2, 3, 4, 7);
  polygon.AddPoint();
  // Set supplied the first two points, and this places the added third one at (5, 6). The shift
  // must move all three, the last to (15, 51).
  polygon.Track(5, 6);
  polygon.Shift(10, 45);
  EXPECT_EQ(polygon.points[0], (PolygonPoint{11, 47}));
  EXPECT_EQ(polygon.points[1], (PolygonPoint{13, 49}));
  EXPECT_EQ(polygon.points[2], (PolygonPoint{15, 51}));
}

}  // namespace
}  // namespace trackers::testing
