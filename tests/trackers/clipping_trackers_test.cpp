// The two trackers of the clippings tool, with their second phase.
#include <gtest/gtest.h>

#include "app/trackers/rect_copy_tracker.h"
#include "app/trackers/two_rect_tracker.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

// Catches the pointer still moving the source corner in the second phase,
// a second StartSecond resetting the target, and Set keeping the phase.
TEST(TwoRectTracker, SecondPhaseMovesTheTargetCornerOnly) {
  Screen screen;
  TwoRectTracker tracker(screen.graphics());
  tracker.Set(10, 20, 10, 20, 7);
  tracker.Track(60, 70);
  EXPECT_EQ(tracker.second, 0);
  EXPECT_EQ(tracker.x2, 60);

  tracker.StartSecond(100, 110);
  EXPECT_EQ(tracker.second, 1);
  EXPECT_EQ(tracker.sx1, 100);
  EXPECT_EQ(tracker.sy1, 110);
  EXPECT_EQ(tracker.sx2, 100);
  EXPECT_EQ(tracker.sy2, 110);

  tracker.Track(150, 170);
  EXPECT_EQ(tracker.sx2, 150);
  EXPECT_EQ(tracker.sy2, 170);
  EXPECT_EQ(tracker.x2, 60);
  EXPECT_EQ(tracker.y2, 70);

  tracker.StartSecond(5, 5);
  EXPECT_EQ(tracker.sx1, 100) << "a second StartSecond changed the target";
  EXPECT_EQ(tracker.sx2, 150);

  tracker.DropSecond();
  EXPECT_EQ(tracker.second, 0);
  tracker.Track(61, 71);
  EXPECT_EQ(tracker.x2, 61);
  EXPECT_EQ(tracker.y2, 71);

  tracker.StartSecond(100, 110);
  tracker.Set(1, 2, 3, 4, 7);
  EXPECT_EQ(tracker.second, 0);
}

// Catches the target rectangle missing from the outline, drawn while
// dropped, or left on the screen when the phase changes on a visible tracker.
TEST(TwoRectTracker, TargetIsDrawnOnlyInTheSecondPhase) {
  Screen screen;
  TwoRectTracker tracker(screen.graphics());
  tracker.Set(1, 1, 4, 4, 10);
  tracker.Show();
  tracker.StartSecond(7, 2);
  tracker.TrackVisibly(13, 6);
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "0AAAA00000000000\n"
            "0A00A00AAAAAAA00\n"
            "0A00A00A00000A00\n"
            "0AAAA00A00000A00\n"
            "0000000A00000A00\n"
            "0000000AAAAAAA00\n"
            "0000000000000000\n");
  tracker.DropSecond();
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "0AAAA00000000000\n"
            "0A00A00000000000\n"
            "0A00A00000000000\n"
            "0AAAA00000000000\n"
            "0000000000000000\n"
            "0000000000000000\n"
            "0000000000000000\n");
  tracker.Hide();
  EXPECT_EQ(screen.Region(0, 0), UniformRegion('0'));
}

// Catches a copy that does not start over the source rectangle, a pointer
// that still moves the source corner while copying, and Set keeping the copy.
TEST(RectCopyTracker, CopyStartsOverTheSourceAndFollowsWithItsLowerRightCorner) {
  Screen screen;
  RectCopyTracker tracker(screen.graphics());
  tracker.Set(20, 30, 20, 30, 7);
  tracker.Track(50, 45);
  EXPECT_EQ(tracker.copying, 0);
  tracker.ToggleCopy();
  EXPECT_EQ(tracker.copying, 1);
  EXPECT_EQ(tracker.cx, 50);
  EXPECT_EQ(tracker.cy, 45);
  tracker.Track(90, 120);
  EXPECT_EQ(tracker.cx, 90);
  EXPECT_EQ(tracker.cy, 120);
  EXPECT_EQ(tracker.x2, 50);
  EXPECT_EQ(tracker.y2, 45);
  tracker.ToggleCopy();
  EXPECT_EQ(tracker.copying, 0);
  tracker.Track(51, 46);
  EXPECT_EQ(tracker.x2, 51);
  tracker.ToggleCopy();
  tracker.Set(1, 2, 3, 4, 7);
  EXPECT_EQ(tracker.copying, 0);
}

// The copy has the source's size and its lower-right corner at (cx, cy);
// catches a copy drawn from the wrong corner or with the wrong size, and a
// copy left on the screen when it is dropped from a visible tracker.
TEST(RectCopyTracker, CopyIsDrawnWithTheSourceSize) {
  Screen screen;
  RectCopyTracker tracker(screen.graphics());
  tracker.Set(1, 1, 1, 1, 10);
  tracker.Track(4, 3);
  tracker.Show();
  tracker.ToggleCopy();
  tracker.TrackVisibly(13, 6);
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "0AAAA00000000000\n"
            "0A00A00000000000\n"
            "0AAAA00000000000\n"
            "0000000000AAAA00\n"
            "0000000000A00A00\n"
            "0000000000AAAA00\n"
            "0000000000000000\n");
  tracker.ToggleCopy();
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "0AAAA00000000000\n"
            "0A00A00000000000\n"
            "0AAAA00000000000\n"
            "0000000000000000\n"
            "0000000000000000\n"
            "0000000000000000\n"
            "0000000000000000\n");
  tracker.Hide();
  EXPECT_EQ(screen.Region(0, 0), UniformRegion('0'));
}

}  // namespace
}  // namespace trackers::testing
