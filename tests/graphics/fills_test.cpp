// Fill patterns, bars, filled polygons and filled ellipses.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/graphics/graphics_fixture.h"

namespace graphics::testing {
namespace {

using FillsTest = GraphicsTest;

// Background 3 shows what the bar left alone; the pattern's clear bits are 0.
TEST_F(FillsTest, BarTakesThePatternInTheFillColourAndItsClearBitsInColourZero) {
  FillScreen(3);
  g.setcolor(5);
  g.setfillstyle(kLtSlashFill, 10);
  g.bar(12, 6, 3, 1);
  EXPECT_EQ(Region(0, 0), R"(
3333333333333333
333000A000000333
33300A0000000333
3330A0000000A333
333A0000000A0333
3330000000A00333
333000000A000333
3333333333333333
)");
}

// The pattern belongs to screen positions, not to the bar or the viewport:
// a bar at an odd place shows the same pixels as a bar over the whole screen.
TEST_F(FillsTest, EveryPatternIsTiedToTheScreenAtAnyOffset) {
  for (int style = kEmptyFill; style <= kCloseDotFill; ++style) {
    g.setviewport(0, 0, 639, 479, Clip::On);
    g.setfillstyle(style, 9);
    g.bar(0, 0, 639, 479);
    const Screen whole = Snapshot();
    FillScreen(6);
    g.setviewport(5, 3, 200, 100, Clip::On);
    g.bar(2, 4, 40, 30);
    for (int y = 3 + 4; y <= 3 + 30; ++y) {
      for (int x = 5 + 2; x <= 5 + 40; ++x) {
        const int expected =
            (whole[0][y * 80 + x / 8] >> (7 - x % 8)) & 1 ? 9 : 0;  // colour 9 sets plane 0
        ASSERT_EQ(Pixel(x, y), expected) << "style " << style << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(Pixel(5 + 1, 3 + 4), 6);
    EXPECT_EQ(Pixel(5 + 41, 3 + 30), 6);
  }
}

// Each pattern looks like its name: the share of set pixels, and a shift
// under which the pattern repeats (0, 0: none checked).
struct PatternLook {
  int style;
  int set_per_64;
  int shift_x;
  int shift_y;
};

class PatternLookTest : public GraphicsTest, public ::testing::WithParamInterface<PatternLook> {};

TEST_P(PatternLookTest, PatternHasItsDensityAndDirection) {
  const PatternLook look = GetParam();
  g.setfillstyle(look.style, 15);
  g.bar(0, 0, 63, 63);
  int set = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) set += Pixel(x, y) == 15;
  }
  EXPECT_EQ(set, look.set_per_64);
  if (look.shift_x != 0 || look.shift_y != 0) {
    for (int y = 8; y < 16; ++y) {
      for (int x = 8; x < 16; ++x) {
        ASSERT_EQ(Pixel(x, y), Pixel(x + look.shift_x, y + look.shift_y)) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PatternLookTest,
    ::testing::Values(PatternLook{kEmptyFill, 0, 0, 0}, PatternLook{kSolidFill, 64, 0, 0},
                      PatternLook{kLineFill, 32, 1, 0},      // horizontal lines
                      PatternLook{kLtSlashFill, 8, 1, -1},   // thin, rising
                      PatternLook{kSlashFill, 24, 1, -1},    // thick, rising
                      PatternLook{kBkSlashFill, 24, 1, 1},   // thick, falling
                      PatternLook{kLtBkSlashFill, 8, 1, 1},  // thin, falling
                      PatternLook{kHatchFill, 15, 0, 0},     // one row and one column
                      PatternLook{kXHatchFill, 28, 0, 0},    // heavy, both diagonals
                      PatternLook{kInterleaveFill, 32, 2, 1}, PatternLook{kWideDotFill, 2, 0, 0},
                      PatternLook{kCloseDotFill, 8, 2, 2}),
    [](const auto& info) { return "Style" + std::to_string(info.param.style); });

TEST_F(FillsTest, BarHasNoOutline) {
  g.setcolor(15);
  g.setfillstyle(kSolidFill, 10);
  g.bar(1, 1, 4, 2);
  EXPECT_EQ(Region(0, 0, 6, 4), R"(
000000
0AAAA0
0AAAA0
000000
)");
}

// Even-odd inside test at a point, by a ray to the right.
bool Inside(const std::vector<Point>& polygon, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double DistanceToOutline(const std::vector<Point>& polygon, double x, double y) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double ax = polygon[j].x, ay = polygon[j].y, bx = polygon[i].x, by = polygon[i].y;
    const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    double t = length2 == 0 ? 0 : ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))));
  }
  return best;
}

class FillpolyTest : public GraphicsTest {
 protected:
  // Fill 10 solid, outline 5: every pixel inside is painted, every pixel well
  // inside is fill, and nothing well outside is touched.
  void ExpectNoGapAndNoSpill(const std::vector<Point>& polygon) {
    FillScreen(0);
    g.setcolor(5);
    g.setfillstyle(kSolidFill, 10);
    g.fillpoly(polygon);
    int right = 0, bottom = 0;
    for (const Point& p : polygon) {
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
    for (int y = 0; y <= bottom + 2; ++y) {
      for (int x = 0; x <= right + 2; ++x) {
        const double distance = DistanceToOutline(polygon, x, y);
        const bool inside = Inside(polygon, x, y);
        if (inside && distance > 1e-9) {
          ASSERT_NE(Pixel(x, y), 0) << "gap at " << x << "," << y;
        }
        if (inside && distance > 1) {
          ASSERT_EQ(Pixel(x, y), 10) << "at " << x << "," << y;
        }
        if (!inside && distance > 1) {
          ASSERT_EQ(Pixel(x, y), 0) << "spill at " << x << "," << y;
        }
      }
    }
  }
};

TEST_F(FillpolyTest, RandomPolygonsLeaveNoGap) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> x(0, 199), y(0, 149), count(3, 12);
  for (int i = 0; i < 30; ++i) {
    std::vector<Point> polygon(count(random));
    for (Point& p : polygon) p = {x(random), y(random)};
    ExpectNoGapAndNoSpill(polygon);
  }
}

TEST_F(FillpolyTest, ConcaveSelfTouchingAndCrossingPolygonsFill) {
  const std::vector<std::vector<Point>> polygons = {
      // A comb with deep notches.
      {{10, 10}, {50, 10}, {50, 200}, {60, 200}, {60, 10}, {100, 10}, {100, 250}, {10, 250}},
      // Two triangles that touch at one vertex.
      {{10, 10}, {250, 10}, {130, 120}, {250, 230}, {10, 230}, {130, 120}},
      // A bow tie.
      {{20, 20}, {280, 200}, {280, 20}, {20, 200}},
      // An edge that doubles back on itself.
      {{30, 30}, {200, 30}, {200, 150}, {100, 150}, {200, 150}, {200, 250}, {30, 250}},
  };
  for (const auto& polygon : polygons) ExpectNoGapAndNoSpill(polygon);
}

TEST_F(FillpolyTest, ConcaveFixtureIsFilledInsideAndOutlinedInTheColour) {
  const std::vector<Point> u = {{1, 1}, {4, 1}, {4, 4}, {8, 4}, {8, 1}, {11, 1}, {11, 6}, {1, 6}};
  g.setcolor(5);
  g.setfillstyle(kSolidFill, 10);
  g.fillpoly(u);
  EXPECT_EQ(Region(0, 0), R"(
0000000000000000
0555500055550000
05AA50005AA50000
05AA50005AA50000
05AA55555AA50000
05AAAAAAAAA50000
0555555555550000
0000000000000000
)");
}

// The fill reaches the outline in every row and never leaves it.
TEST_F(FillsTest, FillellipseRowsArePaintedWithoutGapsOutToTheOutline) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> radius(0, 60);
  for (int i = 0; i < 40; ++i) {
    const int rx = radius(random), ry = radius(random);
    FillScreen(0);
    g.setcolor(5);
    g.setfillstyle(kSolidFill, 10);
    g.fillellipse(100, 100, rx, ry);
    for (int y = 100 - ry; y <= 100 + ry; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < 200; ++x) {
        if (Pixel(x, y) != 0) {
          if (first < 0) first = x;
          last = x;
        }
      }
      ASSERT_GE(first, 0) << "row " << y;
      EXPECT_EQ(first + last, 200) << "row " << y;
      EXPECT_EQ(Pixel(first, y), 5);
      for (int x = first; x <= last; ++x) ASSERT_NE(Pixel(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(Pixel(100, 100 - ry - 1), 0);
    EXPECT_EQ(Pixel(100, 100 + ry + 1), 0);
    if (rx > 1 && ry > 1) {
      EXPECT_EQ(Pixel(100, 100), 10);
    }
  }
}

}  // namespace
}  // namespace graphics::testing
