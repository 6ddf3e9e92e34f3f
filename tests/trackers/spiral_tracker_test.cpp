#include "app/trackers/spiral_tracker.h"

#include <gtest/gtest.h>

#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

// Catches Set taking the passed corner as radii, or keeping an old pen
// distance or mode.
TEST(SpiralTracker, SetStartsWithTheFixedParameters) {
  Screen screen;
  SpiralTracker spiral(screen.graphics());
  spiral.d = 3;
  spiral.mode = kSpiralPen;
  spiral.Set(200, 100, 200, 100, 7);
  EXPECT_EQ(spiral.x1, 200);
  EXPECT_EQ(spiral.y1, 100);
  EXPECT_EQ(spiral.x2, 75);
  EXPECT_EQ(spiral.y2, 50);
  EXPECT_EQ(spiral.d, 30);
  EXPECT_EQ(spiral.mode, kSpiralCentre);
  EXPECT_EQ(spiral.colour, 7);
}

TEST(SpiralTracker, ModesCycleThroughTheFourParameters) {
  Screen screen;
  SpiralTracker spiral(screen.graphics());
  spiral.Set(0, 0, 0, 0, 7);
  const std::int16_t expected[] = {kSpiralFixed, kSpiralRolling, kSpiralPen, kSpiralCentre,
                                   kSpiralFixed};
  for (const std::int16_t mode : expected) {
    spiral.NextMode();
    EXPECT_EQ(spiral.mode, mode);
  }
}

struct SpiralCase {
  std::int16_t mode;
  int px, py;  // pointer, the centre being (200, 100)
  int x1, y1, x2, y2, d;
};

// Each mode changes its own parameter only; the rolling circle's distances
// are measured from its drawn centre 50 pixels right of the fixed centre.
// Catches a parameter measured from the wrong centre, and a mode that
// changes another parameter too.
TEST(SpiralTracker, TrackChangesTheParameterOfTheMode) {
  constexpr SpiralCase kCases[] = {
      {kSpiralCentre, 320, 40, 320, 40, 75, 50, 30},
      {kSpiralFixed, 230, 60, 200, 100, 40, 50, 30},    // max(30, 40)
      {kSpiralFixed, 110, 90, 200, 100, 90, 50, 30},    // max(90, 10)
      {kSpiralRolling, 270, 95, 200, 100, 75, 20, 30},  // max(20, 5) from x 250
      {kSpiralRolling, 245, 160, 200, 100, 75, 60, 30},
      {kSpiralPen, 230, 10, 200, 100, 75, 50, 20},  // |230 - 250|, y not used
      {kSpiralPen, 285, 100, 200, 100, 75, 50, 35},
  };
  Screen screen;
  SpiralTracker spiral(screen.graphics());
  for (const SpiralCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " at " << c.px << "," << c.py);
    spiral.Set(200, 100, 0, 0, 7);
    spiral.mode = c.mode;
    spiral.Track(static_cast<std::int16_t>(c.px), static_cast<std::int16_t>(c.py));
    EXPECT_EQ(spiral.x1, c.x1);
    EXPECT_EQ(spiral.y1, c.y1);
    EXPECT_EQ(spiral.x2, c.x2);
    EXPECT_EQ(spiral.y2, c.y2);
    EXPECT_EQ(spiral.d, c.d);
  }
}

// The pen handle is a 5 x 5 square centred d pixels right of the rolling
// circle's drawn centre. Both radii are 0, and a circle of radius 0 leaves
// no pixel, so only the handle shows.
TEST(SpiralTracker, PenHandleSitsRightOfTheRollingCentre) {
  Screen screen;
  SpiralTracker spiral(screen.graphics());
  spiral.Set(0, 0, 0, 0, 10);
  spiral.x1 = -44;  // rolling centre at x 6
  spiral.y1 = 3;
  spiral.x2 = 0;
  spiral.y2 = 0;
  spiral.d = 4;
  spiral.Draw();
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "00000000AAAAA000\n"
            "00000000A000A000\n"
            "00000000A000A000\n"
            "00000000A000A000\n"
            "00000000AAAAA000\n"
            "0000000000000000\n"
            "0000000000000000\n");
}

}  // namespace
}  // namespace trackers::testing
