// Lines, the current position, rectangles and polylines.
#include <algorithm>
#include <random>
#include <vector>

#include "tests/graphics/graphics_fixture.h"
#include "tests/support/param_names.h"

namespace graphics::testing {
namespace {

using LinesTest = GraphicsTest;

TEST_F(LinesTest, ThinFlatLineTakesTheNearestPixelOfEachColumn) {
  g.setcolor(10);
  g.line(1, 1, 10, 4);
  EXPECT_EQ(Region(0, 0), R"(
0000000000000000
0AA0000000000000
000AAA0000000000
000000AAA0000000
000000000AA00000
0000000000000000
0000000000000000
0000000000000000
)");
}

// A flat thick line must be widened vertically, not along its run.
TEST_F(LinesTest, ThickFlatLineIsThreePixelsTallInEveryColumn) {
  g.setcolor(10);
  g.setlinestyle(kSolidLine, 0, kThickWidth);
  g.line(1, 1, 10, 4);
  EXPECT_EQ(Region(0, 0), R"(
0AA0000000000000
0AAAAA0000000000
0AAAAAAAA0000000
000AAAAAAAA00000
000000AAAAA00000
000000000AA00000
0000000000000000
0000000000000000
)");
}

// A steep thick line must be widened horizontally.
TEST_F(LinesTest, ThickSteepLineIsThreePixelsWideInEveryRow) {
  g.setcolor(5);
  g.setlinestyle(kSolidLine, 0, kThickWidth);
  g.line(2, 1, 4, 6);
  EXPECT_EQ(Region(0, 0), R"(
0000000000000000
0555000000000000
0555000000000000
0055500000000000
0055500000000000
0005550000000000
0005550000000000
0000000000000000
)");
}

// Corners drawn by two edges must not be XORed away, and a thick rectangle
// has square corners.
class RectangleTest : public GraphicsTest, public ::testing::WithParamInterface<WriteMode> {};

TEST_P(RectangleTest, CornersAreDrawnOnceInBothWriteModes) {
  g.setwritemode(GetParam());
  g.setcolor(10);
  g.rectangle(5, 4, 1, 1);
  g.setcolor(5);
  g.setlinestyle(kSolidLine, 0, kThickWidth);
  g.rectangle(9, 2, 14, 6);
  EXPECT_EQ(Region(0, 0), R"(
0000000000000000
0AAAAA0055555555
0A000A0055555555
0A000A0055555555
0AAAAA0055500555
0000000055555555
0000000055555555
0000000055555555
)");
}

INSTANTIATE_TEST_SUITE_P(WriteModes, RectangleTest,
                         ::testing::Values(WriteMode::Copy, WriteMode::Xor), [](const auto& info) {
                           return std::string(
                               testing_support::WriteModeName(static_cast<int>(info.param)));
                         });

class LinePropertyTest : public GraphicsTest {
 protected:
  std::vector<std::pair<int, int>> Drawn() const {
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (Pixel(x, y) != 0) set.emplace_back(x, y);
      }
    }
    return set;
  }
};

// A rubber band drawn from its other end would not erase the first one.
TEST_F(LinePropertyTest, LineIsTheSameDrawnEitherWayRound) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  for (int thickness : {kNormWidth, kThickWidth}) {
    g.setlinestyle(kSolidLine, 0, thickness);
    for (int i = 0; i < 200; ++i) {
      const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
      FillScreen(0);
      g.line(x1, y1, x2, y2);
      const auto forward = Drawn();
      FillScreen(0);
      g.line(x2, y2, x1, y1);
      ASSERT_EQ(Drawn(), forward) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
}

// A thin line has one pixel per step of its longer axis, both ends
// included, and no pixel more than half a pixel off the true line.
TEST_F(LinePropertyTest, ThinLineHasOnePixelPerMajorStepOnTheTrueLine) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  for (int i = 0; i < 200; ++i) {
    const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
    FillScreen(0);
    g.line(x1, y1, x2, y2);
    const auto drawn = Drawn();
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    ASSERT_EQ(static_cast<int>(drawn.size()), std::max(dx, dy) + 1);
    EXPECT_NE(Pixel(x1, y1), 0);
    EXPECT_NE(Pixel(x2, y2), 0);
    for (const auto& [px, py] : drawn) {
      // Distance along the minor axis from the true line.
      if (dx >= dy && dx > 0) {
        const double true_y = y1 + static_cast<double>(px - x1) * (y2 - y1) / (x2 - x1);
        ASSERT_LE(std::abs(py - true_y), 0.5);
      } else if (dy > 0) {
        const double true_x = x1 + static_cast<double>(py - y1) * (x2 - x1) / (y2 - y1);
        ASSERT_LE(std::abs(px - true_x), 0.5);
      }
    }
  }
}

// A thick line is exactly three pixels across its run everywhere.
TEST_F(LinePropertyTest, ThickLineIsThreePixelsAcrossEverywhere) {
  std::mt19937 random(13);
  std::uniform_int_distribution<int> x(20, 619), y(20, 459);
  g.setlinestyle(kSolidLine, 0, kThickWidth);
  for (int i = 0; i < 100; ++i) {
    const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
    FillScreen(0);
    g.line(x1, y1, x2, y2);
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int from = flat ? std::min(x1, x2) : std::min(y1, y2);
    const int to = flat ? std::max(x1, x2) : std::max(y1, y2);
    for (int major = from; major <= to; ++major) {
      std::vector<int> across;
      for (int minor = 0; minor < (flat ? platform::kScreenHeight : platform::kScreenWidth);
           ++minor) {
        if ((flat ? Pixel(major, minor) : Pixel(minor, major)) != 0) across.push_back(minor);
      }
      ASSERT_EQ(across.size(), 3u) << "at " << major;
      ASSERT_EQ(across[2] - across[0], 2) << "at " << major;
    }
  }
}

TEST_F(LinesTest, LinetoDrawsFromTheCurrentPositionAndMovesIt) {
  g.setcolor(10);
  g.moveto(1, 1);
  EXPECT_EQ(g.getx(), 1);
  EXPECT_EQ(g.gety(), 1);
  g.lineto(4, 1);
  g.lineto(4, 3);
  EXPECT_EQ(g.getx(), 4);
  EXPECT_EQ(g.gety(), 3);
  EXPECT_EQ(Region(0, 0, 8, 4), R"(
00000000
0AAAA000
0000A000
0000A000
)");
}

// A polyline's joints are XORed once: an L in XOR mode keeps its corner.
TEST_F(LinesTest, DrawpolyInXorKeepsItsJointsAndLeavesTheChainOpen) {
  const std::vector<Point> chain = {{1, 1}, {5, 1}, {5, 4}, {2, 4}};
  g.setwritemode(WriteMode::Xor);
  g.setcolor(10);
  g.drawpoly(chain);
  EXPECT_EQ(Region(0, 0, 8, 6), R"(
00000000
0AAAAA00
00000A00
00000A00
00AAAA00
00000000
)");
}

}  // namespace
}  // namespace graphics::testing
