// Ellipse outlines.
#include <random>

#include "tests/graphics/graphics_fixture.h"
#include "tests/support/param_names.h"

namespace graphics::testing {
namespace {

using EllipsesTest = GraphicsTest;

// The expected picture is text with one hex digit per pixel, where A is colour 10. For radii 3 and
// 0 it shows seven pixels in row 3, columns 4 to 10, which is 7 - 3 to 7 + 3.
struct RadiusCase {
  int rx;
  int ry;
  int thickness;
  const char* region;  // 16 x 8 around the centre at (7, 3)
};

class SmallEllipseTest : public GraphicsTest, public ::testing::WithParamInterface<RadiusCase> {};

// Zero radii degrade to a point or a line instead of vanishing.
TEST_P(SmallEllipseTest, SmallRadiiDrawTheExpectedPixels) {
  const RadiusCase c = GetParam();
  g.setcolor(10);
  g.setlinestyle(kSolidLine, 0, c.thickness);
  g.ellipse(7, 3, 0, 360, c.rx, c.ry);
  // The raw strings begin with a line break right after the opening bracket, and the text from
  // Region has to match that too.
  EXPECT_EQ(Region(0, 0), c.region);
}

INSTANTIATE_TEST_SUITE_P(Radii, SmallEllipseTest,
                         ::testing::Values(RadiusCase{0, 0, kNormWidth, R"(
0000000000000000
0000000000000000
0000000000000000
0000000A00000000
0000000000000000
0000000000000000
0000000000000000
0000000000000000
)"},
                                           RadiusCase{3, 0, kNormWidth, R"(
0000000000000000
0000000000000000
0000000000000000
0000AAAAAAA00000
0000000000000000
0000000000000000
0000000000000000
0000000000000000
)"},
                                           RadiusCase{0, 2, kThickWidth, R"(
0000000000000000
000000AAA0000000
000000AAA0000000
000000AAA0000000
000000AAA0000000
000000AAA0000000
0000000000000000
0000000000000000
)"},
                                           RadiusCase{3, 3, kNormWidth, R"(
000000AAA0000000
00000A000A000000
0000A00000A00000
0000A00000A00000
0000A00000A00000
00000A000A000000
000000AAA0000000
0000000000000000
)"},
                                           RadiusCase{4, 2, kNormWidth, R"(
0000000000000000
00000AAAAA000000
0000A00000A00000
000A0000000A0000
0000A00000A00000
00000AAAAA000000
0000000000000000
0000000000000000
)"}),
                         [](const auto& info) {
                           // Builds the name from radii and thickness, since test names may hold
                           // only letters, digits and underscores.
                           return "X" + std::to_string(info.param.rx) + "Y" +
                                  std::to_string(info.param.ry) +
                                  testing_support::ThicknessName(info.param.thickness);
                         });

// The outline is symmetric about both axes, touches the ends of both axes
// and stays inside its bounding box (widened by one for thickness 3).
TEST_F(EllipsesTest, OutlineIsSymmetricAndReachesBothAxes) {
  std::mt19937 random(29);
  // A radius of at most 90 around (320, 240) keeps the shape and the scanned margin on the screen:
  // rows 147 to 333.
  std::uniform_int_distribution<int> radius(0, 90);
  for (int thickness : {kNormWidth, kThickWidth}) {
    g.setlinestyle(kSolidLine, 0, thickness);
    for (int i = 0; i < 40; ++i) {
      const int rx = radius(random), ry = radius(random);
      const int cx = 320, cy = 240;
      FillScreen(0);
      g.setcolor(10);
      g.ellipse(cx, cy, 0, 360, rx, ry);
      // A thick line adds one pixel on either side, so with a radius of 50 the outline may reach
      // 51 but not 52.
      const int grow = thickness == kThickWidth ? 1 : 0;
      // The scan goes three pixels past the radius, so that there are pixels outside even the
      // widened box to check.
      for (int dy = -ry - 3; dy <= ry + 3; ++dy) {
        for (int dx = -rx - 3; dx <= rx + 3; ++dx) {
          const int p = Pixel(cx + dx, cy + dy);
          ASSERT_EQ(p, Pixel(cx - dx, cy + dy)) << rx << "x" << ry << " at " << dx << "," << dy;
          ASSERT_EQ(p, Pixel(cx + dx, cy - dy)) << rx << "x" << ry << " at " << dx << "," << dy;
          if (std::abs(dx) > rx + grow || std::abs(dy) > ry + grow) {
            ASSERT_EQ(p, 0);
          }
        }
      }
      // One end of each axis is enough, as the mirror checks above have already tied the opposite
      // ends to these.
      EXPECT_EQ(Pixel(cx + rx, cy), 10);
      EXPECT_EQ(Pixel(cx, cy - ry), 10);
    }
  }
}

// A thin outline is a closed 8-connected curve: no pixel of it is isolated.
TEST_F(EllipsesTest, ThinOutlineHasNoBreaks) {
  // Very flat, very tall, nearly round and tiny shapes; steep and shallow stretches are where a
  // step could leave a hole.
  for (const auto& [rx, ry] : {std::pair{50, 3}, {3, 50}, {80, 60}, {1, 1}, {200, 20}}) {
    FillScreen(0);
    g.setcolor(10);
    g.ellipse(320, 240, 0, 360, rx, ry);
    for (int y = 240 - ry; y <= 240 + ry; ++y) {
      for (int x = 320 - rx; x <= 320 + rx; ++x) {
        if (Pixel(x, y) == 0) continue;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          // The pixel itself is left out of the count, and diagonal neighbours are included.
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && Pixel(x + dx, y + dy) != 0;
        }
        // On a closed curve each pixel has one neighbour before it and one after. A loose end
        // would have just one.
        ASSERT_GE(neighbours, 2) << rx << "x" << ry << " at " << x << "," << y;
      }
    }
  }
}

// Angles run counterclockwise from the right while y grows downwards, so 0 to 90 covers the upper
// right quarter. Its ends are (120, 100) and (100, 80); the left and bottom ends of the full
// circle stay empty.
TEST_F(EllipsesTest, ArcKeepsOnlyItsAngles) {
  g.setcolor(10);
  g.ellipse(100, 100, 0, 90, 20, 20);
  EXPECT_EQ(Pixel(120, 100), 10);
  EXPECT_EQ(Pixel(100, 80), 10);
  EXPECT_EQ(Pixel(80, 100), 0);
  EXPECT_EQ(Pixel(100, 120), 0);
}

}  // namespace
}  // namespace graphics::testing
