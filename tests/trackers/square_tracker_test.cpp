#include "app/trackers/square_tracker.h"

#include <gtest/gtest.h>

#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

struct SquareCase {
  int dx, dy;                // pointer relative to (x1, y1)
  int expect_x2, expect_y2;  // relative to (x1, y1)
};

// Catches a side taken from the larger distance, a corner in the wrong
// quadrant, and the wrong coordinate following the pointer exactly.
TEST(SquareTracker, CornerFollowsThePointerOnTheSmallerDistance) {
  constexpr SquareCase kCases[] = {
      {10, -30, 10, -10},                      // |dx| < |dy|: x follows, y is clamped up
      {-40, 5, -5, 5},                         // |dx| > |dy|: y follows, x is clamped left
      {25, 25, 25, 25},                        // equal distances: already square
      {-7, -7, -7, -7},     {0, 33, 0, 0},     // on the vertical through the corner: side 0
      {33, 0, 0, 0},                           // on the horizontal
      {0, 0, 0, 0},         {12, 50, 12, 12},  // lower right
      {-12, 50, -12, 12},                      // lower left
      {50, -12, 12, -12},                      // upper right
      {-50, -12, -12, -12},
  };
  Screen screen;
  SquareTracker square(screen.graphics());
  for (const SquareCase& c : kCases) {
    square.Set(200, 150, 200, 150, 7);
    square.Track(static_cast<std::int16_t>(200 + c.dx), static_cast<std::int16_t>(150 + c.dy));
    EXPECT_EQ(square.x2 - 200, c.expect_x2) << c.dx << "," << c.dy;
    EXPECT_EQ(square.y2 - 150, c.expect_y2) << c.dx << "," << c.dy;
    EXPECT_EQ(square.x1, 200);
    EXPECT_EQ(square.y1, 150);
  }
}

}  // namespace
}  // namespace trackers::testing
