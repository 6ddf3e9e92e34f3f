// Encode then decode gives back the pixels, for areas of every shape.
#include <gtest/gtest.h>

#include "pcx/header.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;
using pcx_testing::Picture;

struct AreaCase {
  const char* name;
  pcx::PcxArea area;
  int place_x;  // where the file is loaded
  int place_y;
};

// The file is saved from one noise picture and loaded into another at a place of its own, so both
// the copied pixels and the untouched ones can be told apart.
class AreaRoundTripTest : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaRoundTripTest, LoadedAreaHasTheSavedPixelsAndNothingElseChanges) {
  const AreaCase& c = GetParam();
  Picture source;
  source.FillNoise(11);
  const Bytes file = pcx_testing::SaveArea(source, c.area, pcx_testing::TestPalette());

  Picture target;
  // Another seed than the source's: with equal noise, a pixel the loader left out could still look
  // right.
  target.FillNoise(12);
  const Picture before = target;
  const pcx_testing::LoadResult result = pcx_testing::Load(file, target, c.place_x, c.place_y);
  ASSERT_EQ(result.fault, pcx::PcxHeaderFault::kNone);
  ASSERT_EQ(result.outcome, pcx::PcxOutcome::kOk);
  const int width = c.area.x2 - c.area.x1 + 1;
  const int height = c.area.y2 - c.area.y1 + 1;
  EXPECT_EQ(result.header.Width(), width);
  EXPECT_EQ(result.header.Height(), height);
  EXPECT_EQ(result.header.bytes_per_line, (width + 7) / 8);
  EXPECT_EQ(pcx::PcxHeaderPalette(result.header), pcx_testing::TestPalette());
  EXPECT_TRUE(target.GuardsIntact());

  // Pixels right of the width, up to the end of the last byte, are the
  // spare bits of the line; every other pixel outside the area is kept.
  const int spare_end = c.place_x + (width + 7) / 8 * 8;
  // Width 17 placed at column 8 takes 3 bytes per line, so spare_end is 32 and columns 25 to 31 of
  // the area's rows are checked by neither branch. This counts whole bytes from place_x, which is
  // a multiple of 8 in each case.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside_rows = y >= c.place_y && y < c.place_y + height;
      if (inside_rows && x >= c.place_x && x < c.place_x + width) {
        // Takes the target's place away and adds the area's corner: for DraggedUpAndLeft, target
        // pixel (0, 0) is source pixel (15, 23).
        ASSERT_EQ(target.Get(x, y),
                  source.Get(c.area.x1 + x - c.place_x, c.area.y1 + y - c.place_y))
            << x << "," << y;
      } else if (!(inside_rows && x >= c.place_x && x < spare_end)) {
        ASSERT_EQ(target.Get(x, y), before.Get(x, y)) << x << "," << y;
      }
    }
  }
}

// OnePixel lands in the last byte of the last row, directly before the guards, where writing one
// byte too many would show. Width639 starts at column 1 and is loaded at column 0, so each line
// has to shift by one bit. The names become test names and must keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Areas, AreaRoundTripTest,
    testing::Values(AreaCase{"WholePicture", {0, 0, 639, 479}, 0, 0},
                    AreaCase{"OneByteWide", {8, 8, 15, 15}, 0, 0},
                    AreaCase{"OnePixel", {5, 5, 5, 5}, 632, 479},
                    AreaCase{"Width24OddBytesPerLine", {16, 0, 39, 9}, 200, 100},
                    AreaCase{"Width100NotOnTheByteGrid", {8, 16, 107, 55}, 96, 40},
                    AreaCase{"Width17LeftEdgeOffTheGrid", {13, 21, 29, 60}, 8, 0},
                    AreaCase{"DraggedUpAndLeft", {15, 23, 96, 48}, 0, 0},
                    AreaCase{"AtTheRightEdge", {600, 0, 639, 479}, 600, 0},
                    AreaCase{"LastRowsAtTheBottom", {0, 400, 319, 479}, 320, 400},
                    AreaCase{"Width639", {1, 0, 639, 0}, 0, 479}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholePictureRoundTrip, PlanesComeBackByteForByte) {
  for (int kind = 0; kind < 2; ++kind) {
    Picture source;
    if (kind == 0)
      source.FillNoise(3);
    else
      source.FillBusy();
    const Bytes file = pcx_testing::SaveArea(source, {}, {});
    // Starts with all bits set, so a byte the loader misses shows wherever the source is not 0xFF.
    Picture target(0xFF);
    ASSERT_EQ(pcx_testing::Load(file, target).outcome, pcx::PcxOutcome::kOk);
    // Lines of 640 pixels fill 80 bytes exactly. With no spare bits, whole planes can be compared
    // instead of pixels.
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(
          std::equal(source.Plane(k), source.Plane(k) + pcx::kPcxPlaneBytes, target.Plane(k)))
          << "plane " << k << (kind == 0 ? " of noise" : " of the busy picture");
  }
}

TEST(WholePictureRoundTrip, PlanesAreNotSwapped) {
  // Colours 0b1010 and 0b0101 side by side show a swap of planes.
  Picture source;
  for (int x = 0; x < 640; ++x) source.Put(x, 7, x % 2 ? 0b1010 : 0b0101);
  // Sixteen pixels are two equal bytes in each plane, written as one run: 192 + 2 = 194, then the
  // value. The data starts after the 128-byte header.
  const Bytes file = pcx_testing::SaveArea(source, {0, 7, 15, 7}, {});
  // Plane 0 first: 0b0101 sets it at the even pixels, bit 7 the leftmost.
  EXPECT_EQ(Bytes(file.begin() + 128, file.begin() + 130), (Bytes{194, 0xAA}));
  // Plane 1 is set by 0b1010, at the odd pixels, so its pattern is the opposite of plane 0's.
  EXPECT_EQ(Bytes(file.begin() + 130, file.begin() + 132), (Bytes{194, 0x55}));
  EXPECT_EQ(Bytes(file.begin() + 132, file.begin() + 134), (Bytes{194, 0xAA}));
  // Comparing up to the end of the file also shows that nothing follows the last plane.
  EXPECT_EQ(Bytes(file.begin() + 134, file.end()), (Bytes{194, 0x55}));
}

}  // namespace
