// floodfill and its region search.
#include <algorithm>
#include <queue>
#include <random>
#include <vector>

#include "graphics/region_search.h"
#include "tests/graphics/graphics_fixture.h"

namespace graphics::testing {
namespace {

using FloodFillTest = GraphicsTest;

// A box of border colour 5 with a wall of colour 3 inside, which is no
// border: the fill from the left runs through and over it, stops at 5, and
// the diagonal of 5 closes off the pocket in the corner.
TEST_F(FloodFillTest, FillStopsAtTheBorderColourOnly) {
  g.setcolor(5);
  g.rectangle(0, 0, 13, 7);
  g.line(9, 0, 13, 4);
  g.setcolor(3);
  g.line(4, 1, 4, 6);
  g.setfillstyle(kSolidFill, 10);
  g.floodfill(2, 3, 5);
  EXPECT_EQ(Region(0, 0), R"(
5555555555555500
5AAAAAAAAA500500
5AAAAAAAAAA50500
5AAAAAAAAAAA5500
5AAAAAAAAAAAA500
5AAAAAAAAAAAA500
5AAAAAAAAAAAA500
5555555555555500
)");
}

TEST_F(FloodFillTest, SeedOnTheBorderColourFillsNothing) {
  FillScreen(5);
  const Screen before = Snapshot();
  g.floodfill(100, 100, 5);
  EXPECT_EQ(Snapshot(), before);
}

// The canvas viewport bounds the fill: the panel rows below stay as they are.
TEST_F(FloodFillTest, FillStopsAtTheViewportEdges) {
  g.setviewport(0, 0, 639, 299, Clip::On);
  g.setfillstyle(kSolidFill, 10);
  g.floodfill(320, 150, 15);
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(Pixel(x, 299), 10);
    ASSERT_EQ(Pixel(x, 300), 0);
  }
  g.setviewport(100, 50, 200, 120, Clip::On);
  g.setfillstyle(kSolidFill, 6);
  g.floodfill(10, 10, 15);
  EXPECT_EQ(Pixel(100, 50), 6);
  EXPECT_EQ(Pixel(200, 120), 6);
  EXPECT_EQ(Pixel(99, 50), 10);
  EXPECT_EQ(Pixel(201, 120), 10);
  EXPECT_EQ(Pixel(150, 49), 10);
}

struct PatternCase {
  const char* name;
  int fill_style;
  int fill_colour;
  int border;
  int area;  // the colour the area holds before the fill
};

class FloodPatternTest : public GraphicsTest, public ::testing::WithParamInterface<PatternCase> {
 protected:
  void SetUp() override {
    FillNoise(31, {0, 12});
    // A ring of border colour around the area, and a small island inside.
    const PatternCase c = GetParam();
    g.setfillstyle(kSolidFill, c.border);
    g.bar(40, 40, 200, 160);
    g.setfillstyle(kSolidFill, c.area);
    g.bar(45, 45, 195, 155);
    g.setfillstyle(kSolidFill, c.border);
    g.bar(100, 90, 110, 100);
    g.setfillstyle(c.fill_style, c.fill_colour);
  }
};

// A pattern holding the border colour or the seed's colour must neither stop
// the fill early nor let it leak; and filling again changes nothing.
TEST_P(FloodPatternTest, FillPaintsTheWholeAreaOnceAndStaysInside) {
  const PatternCase c = GetParam();
  const Screen before = Snapshot();
  g.floodfill(50, 50, c.border);
  const Screen once = Snapshot();
  g.floodfill(50, 50, c.border);
  EXPECT_EQ(Snapshot(), once) << "a second fill changed the area";
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool area = x >= 45 && x <= 195 && y >= 45 && y <= 155 &&
                        !(x >= 100 && x <= 110 && y >= 90 && y <= 100);
      if (!area) {
        for (int k = 0; k < 4; ++k) {
          ASSERT_EQ(once[k][y * 80 + x / 8] & (0x80 >> (x % 8)),
                    before[k][y * 80 + x / 8] & (0x80 >> (x % 8)))
              << "leak at " << x << "," << y;
        }
      }
    }
  }
  // Inside, the pattern itself: compare with a bar of the same style.
  const Screen filled = once;
  g.bar(45, 45, 99, 89);
  EXPECT_EQ(Snapshot(), filled) << "area not painted with the pattern";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FloodPatternTest,
    ::testing::Values(PatternCase{"PatternInBorderColour", kXHatchFill, 5, 5, 0},
                      PatternCase{"ClearBitsInBorderColour", kCloseDotFill, 9, 0, 7},
                      PatternCase{"PatternInSeedColour", kHatchFill, 7, 5, 7},
                      PatternCase{"EmptyOverSeedColour", kEmptyFill, 3, 5, 0},
                      PatternCase{"SolidInBorderColour", kSolidFill, 5, 5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Reference region: plain breadth-first search, pixel by pixel.
class RegionSearchTest : public GraphicsTest {
 protected:
  std::vector<std::vector<bool>> Reference(SearchBounds bounds, int sx, int sy, int border) const {
    std::vector<std::vector<bool>> seen(480, std::vector<bool>(640, false));
    if (Pixel(sx, sy) == border) return seen;
    std::queue<std::pair<int, int>> queue;
    queue.push({sx, sy});
    seen[sy][sx] = true;
    while (!queue.empty()) {
      const auto [x, y] = queue.front();
      queue.pop();
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < bounds.left || nx > bounds.right || ny < bounds.top || ny > bounds.bottom)
          continue;
        if (seen[ny][nx] || Pixel(nx, ny) == border) continue;
        seen[ny][nx] = true;
        queue.push({nx, ny});
      }
    }
    return seen;
  }
};

// The word-at-a-time search must find exactly the 4-connected region, also
// through mazes of noise and across word boundaries.
TEST_F(RegionSearchTest, FindsExactlyTheConnectedRegionInNoise) {
  std::mt19937 random(37);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  const SearchBounds bounds_list[] = {{0, 0, 639, 479}, {0, 0, 639, 299}, {63, 10, 130, 200}};
  for (unsigned seed = 0; seed < 6; ++seed) {
    FillNoise(seed, {0, 0, 4, 9});  // border 9 takes a quarter: a maze with large regions
    for (const SearchBounds& bounds : bounds_list) {
      const int sx = std::clamp(x(random), bounds.left, bounds.right);
      const int sy = std::clamp(y(random), bounds.top, bounds.bottom);
      const auto expected = Reference(bounds, sx, sy, 9);
      std::vector<std::vector<bool>> found(480, std::vector<bool>(640, false));
      for (const Span& span : SearchRegion(vga, bounds, sx, sy, 9)) {
        for (auto px = span.x1; px <= span.x2; ++px) {
          ASSERT_FALSE(found[span.y][px]) << "pixel found twice";
          found[span.y][px] = true;
        }
      }
      ASSERT_EQ(found, expected) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace graphics::testing
