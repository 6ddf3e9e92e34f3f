#include <gtest/gtest.h>

#include "app/trackers/circle_tracker.h"
#include "app/trackers/xor_ellipse.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

struct RadiusCase {
  int dx, dy;  // pointer relative to the centre
  int circle;  // both radii of the circle tracker
};

// Catches a Euclidean or a one-axis radius for the circle, and radii tied
// together for the ellipse.
TEST(RoundTrackers, CircleTakesTheLargerDistanceEllipseBothDistances) {
  constexpr RadiusCase kCases[] = {
      {30, 40, 40},  {40, 30, 40}, {-30, 40, 40}, {30, -40, 40},
      {-25, -3, 25}, {0, 0, 0},    {0, -9, 9},
  };
  Screen screen;
  CircleTracker circle(screen.graphics());
  EllipseTracker ellipse(screen.graphics());
  for (const RadiusCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    const auto x = static_cast<std::int16_t>(300 + c.dx);
    const auto y = static_cast<std::int16_t>(150 + c.dy);
    circle.Set(300, 150, 300, 150, 7);
    circle.Track(x, y);
    EXPECT_EQ(circle.x2, c.circle);
    EXPECT_EQ(circle.y2, c.circle);
    ellipse.Set(300, 150, 300, 150, 7);
    ellipse.Track(x, y);
    EXPECT_EQ(ellipse.x2, std::abs(c.dx));
    EXPECT_EQ(ellipse.y2, std::abs(c.dy));
    EXPECT_EQ(ellipse.x1, 300);
    EXPECT_EQ(ellipse.y1, 150);
  }
}

// Catches Set keeping the passed corner as radii: the first press passes the
// pointer as both points, which would be a huge radius.
TEST(RoundTrackers, SetKeepsTheCentreAndStartsWithRadiusZero) {
  Screen screen;
  EllipseTracker ellipse(screen.graphics());
  ellipse.Set(120, 80, 130, 95, 11);
  EXPECT_EQ(ellipse.x1, 120);
  EXPECT_EQ(ellipse.y1, 80);
  EXPECT_EQ(ellipse.x2, 0);
  EXPECT_EQ(ellipse.y2, 0);
  EXPECT_EQ(ellipse.colour, 11);
}

// The outline of a circle of radius 3 in XOR colour 10 over colour 5. It
// catches holes where segments meet (a vertex inverted an even number of
// times) and an outline that does not close at its start.
TEST(XorEllipse, SmallCircleIsClosedWithoutHoles) {
  Screen screen;
  screen.Fill(5);
  graphics::Graphics& graphics = screen.graphics();
  graphics.setwritemode(graphics::WriteMode::Xor);
  graphics.setcolor(10);
  graphics.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  XorEllipse(graphics, 7, 3, 3, 3);
  // Truncation toward zero makes a small circle boxy; vertex 0 at (10, 3)
  // stands out on the right.
  EXPECT_EQ(screen.Region(0, 0),
            "\n5555FFFFFF555555\n"
            "5555F5555F555555\n"
            "5555F5555F555555\n"
            "5555F5555FF55555\n"
            "5555F5555F555555\n"
            "5555FFFFFF555555\n"
            "5555555555555555\n"
            "5555555555555555\n");
  XorEllipse(graphics, 7, 3, 3, 3);
  EXPECT_EQ(screen.Region(0, 0), UniformRegion('5'));
}

}  // namespace
}  // namespace trackers::testing
