#include "app/trackers/polygon_tracker.h"

#include <gtest/gtest.h>

#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

// Catches writing past the 50 points and a last point that stops following
// the pointer once the chain is full.
TEST(PolygonTracker, HoldsAtMostFiftyPointsAndTheLastOneKeepsFollowing) {
  Screen screen;
  PolygonTracker polygon(screen.graphics());
  polygon.Set(10, 20, 10, 20, 7);
  EXPECT_EQ(polygon.count, 2);
  for (int i = 3; i <= kMaxPolygonPoints; ++i) {
    polygon.Track(static_cast<std::int16_t>(i), static_cast<std::int16_t>(2 * i));
    polygon.AddPoint();
    EXPECT_EQ(polygon.count, i);
    // The new point starts where the pointer was.
    EXPECT_EQ(polygon.points[i - 1],
              (PolygonPoint{static_cast<std::int16_t>(i), static_cast<std::int16_t>(2 * i)}));
  }
  const auto full = polygon.points;
  polygon.AddPoint();
  EXPECT_EQ(polygon.count, kMaxPolygonPoints);
  EXPECT_EQ(polygon.points, full);

  polygon.Track(300, 200);
  EXPECT_EQ(polygon.points[kMaxPolygonPoints - 1], (PolygonPoint{300, 200}));
  EXPECT_EQ(polygon.points[kMaxPolygonPoints - 2], full[kMaxPolygonPoints - 2]);
  EXPECT_EQ(polygon.x2, 300);
  EXPECT_EQ(polygon.y2, 200);
}

// Catches Set keeping points of an earlier chain.
TEST(PolygonTracker, SetStartsAChainOfTwoPoints) {
  Screen screen;
  PolygonTracker polygon(screen.graphics());
  polygon.Set(1, 2, 3, 4, 7);
  polygon.AddPoint();
  polygon.AddPoint();
  polygon.Set(50, 60, 70, 80, 7);
  EXPECT_EQ(polygon.count, 2);
  EXPECT_EQ(polygon.points[0], (PolygonPoint{50, 60}));
  EXPECT_EQ(polygon.points[1], (PolygonPoint{70, 80}));
}

// The chain is open: catches a closing edge from the last point back to the
// first, and edges drawn to unused points. Each edge is its own XOR line, so
// the pixel where two edges meet, (12, 1), is inverted twice and stays off.
TEST(PolygonTracker, DrawsTheOpenChainOnly) {
  Screen screen;
  PolygonTracker polygon(screen.graphics());
  polygon.Set(2, 1, 2, 1, 10);
  polygon.Track(12, 1);
  polygon.AddPoint();
  polygon.Track(12, 6);
  polygon.Draw();
  EXPECT_EQ(screen.Region(0, 0),
            "\n0000000000000000\n"
            "00AAAAAAAAAA0000\n"
            "000000000000A000\n"
            "000000000000A000\n"
            "000000000000A000\n"
            "000000000000A000\n"
            "000000000000A000\n"
            "0000000000000000\n");
}

}  // namespace
}  // namespace trackers::testing
