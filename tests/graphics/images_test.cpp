// imagesize, getimage and putimage.
#include <vector>

#include "platform/planar.h"
#include "tests/graphics/graphics_fixture.h"

namespace graphics::testing {
namespace {

using ImagesTest = GraphicsTest;

struct SizeCase {
  int x1, y1, x2, y2;
  unsigned bytes;
};

class ImageSizeTest : public GraphicsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSizeTest, SizeIsPlaneRowsPlusHeaderOrZeroFrom64K) {
  const SizeCase c = GetParam();
  EXPECT_EQ(g.imagesize(c.x1, c.y1, c.x2, c.y2), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageSizeTest,
    ::testing::Values(SizeCase{1, 1, 29, 29, 470}, SizeCase{1, 1, 19, 19, 234},
                      SizeCase{1, 1, 9, 9, 78}, SizeCase{134, 326, 329, 384, 5906},
                      SizeCase{29, 29, 1, 1, 470},  // corners either way round
                      SizeCase{5, 5, 5, 5, 10},
                      // The largest size below 64 KB (sizes run 2 mod 4), and
                      // the next one up, 65538, which no longer fits.
                      SizeCase{0, 0, 15, 8190, 65534}, SizeCase{0, 0, 1015, 128, 0},
                      SizeCase{0, 0, 639, 203, 65286},  // 204 full rows still fit
                      SizeCase{0, 0, 639, 204, 0}, SizeCase{0, 0, 639, 299, 0}));

// Colours 10 and 5 show a plane swap; the screen right of the rectangle is
// noise, which must not leak into the unused low bits.
TEST_F(ImagesTest, GetimageWritesHeaderPlanesInOrderAndTrailer) {
  FillNoise(41, {0, 12});
  g.setfillstyle(kEmptyFill, 0);
  g.bar(3, 1, 12, 2);
  g.putpixel(3, 1, 10);
  g.putpixel(4, 1, 5);
  g.putpixel(12, 1, 15);
  g.putpixel(3, 2, 1);
  g.putpixel(11, 2, 8);
  ASSERT_EQ(g.imagesize(3, 1, 12, 2), 22u);
  std::vector<std::uint8_t> image(26, 0xEE);
  g.getimage(3, 1, 12, 2, image.data());
  const std::vector<std::uint8_t> expected = {
      9,    0,    1,    0,                             // width - 1, height - 1
      0x40, 0x40, 0x80, 0x40, 0x40, 0x40, 0x80, 0x40,  // row 1, planes 0..3
      0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  // row 2
      0,    0,                                         // trailer
      0xEE, 0xEE, 0xEE, 0xEE};                         // untouched
  EXPECT_EQ(image, expected);
}

// A caller cannot size a block for an image that imagesize refuses.
TEST_F(ImagesTest, GetimageStoresNothingWhenImagesizeGivesZero) {
  std::vector<std::uint8_t> image(16, 0xEE);
  g.getimage(0, 0, 639, 299, image.data());
  EXPECT_EQ(image, std::vector<std::uint8_t>(16, 0xEE));
}

// Bit shifts at odd columns on both sides, widths not a multiple of 8.
TEST_F(ImagesTest, GetimageThenPutimageGivesThePixelsBack) {
  for (const auto& [left, width, target] :
       {std::tuple{37, 214, 101}, {0, 8, 8}, {3, 5, 630}, {600, 40, 7}}) {
    FillNoise(43 + left, {0, 1, 2, 4, 8, 10, 5, 15});
    std::vector<std::uint8_t> image(g.imagesize(left, 21, left + width - 1, 180));
    g.getimage(left, 21, left + width - 1, 180, image.data());
    const Screen source = Snapshot();
    auto source_pixel = [&source](int x, int y) {
      return platform::GetPlanarPixel(platform::PlanesOf(source), x, y);
    };
    g.putimage(target, 250, image, PutOp::Copy);
    for (int y = 250; y < 250 + 160 && y < 480; ++y) {
      for (int x = target - 1; x <= target + width && x < 640; ++x) {
        const bool inside = x >= target && x < target + width;
        const int expected =
            inside ? source_pixel(left + x - target, 21 + y - 250) : source_pixel(x, y);
        ASSERT_EQ(Pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

struct OpCase {
  PutOp op;
  int (*result)(int source, int target);
};

class PutimageOpTest : public GraphicsTest, public ::testing::WithParamInterface<OpCase> {};

// Every source colour against every target colour, at a shifted column.
TEST_P(PutimageOpTest, OperationCombinesEveryPairOfColours) {
  for (int x = 0; x < 16; ++x) {
    g.setfillstyle(kSolidFill, x);
    g.bar(x, 0, x, 15);
  }
  std::vector<std::uint8_t> image(g.imagesize(0, 0, 15, 15));
  g.getimage(0, 0, 15, 15, image.data());
  for (int y = 0; y < 16; ++y) {
    g.setfillstyle(kSolidFill, y);
    g.bar(203, 100 + y, 218, 100 + y);
  }
  g.putimage(203, 100, image, GetParam().op);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(Pixel(203 + x, 100 + y), GetParam().result(x, y))
          << "source " << x << " target " << y;
    }
  }
  EXPECT_EQ(Pixel(202, 100), 0);
  EXPECT_EQ(Pixel(219, 100), 0);
}

std::string OpName(const ::testing::TestParamInfo<OpCase>& info) {
  constexpr const char* kOps[] = {"Copy", "Xor", "Or", "And", "Not"};
  return kOps[static_cast<int>(info.param.op)];
}

INSTANTIATE_TEST_SUITE_P(Ops, PutimageOpTest,
                         ::testing::Values(OpCase{PutOp::Copy, [](int s, int) { return s; }},
                                           OpCase{PutOp::Xor, [](int s, int t) { return s ^ t; }},
                                           OpCase{PutOp::Or, [](int s, int t) { return s | t; }},
                                           OpCase{PutOp::And, [](int s, int t) { return s & t; }},
                                           OpCase{PutOp::Not, [](int s, int) { return 15 - s; }}),
                         OpName);

TEST_F(ImagesTest, PutimageSkipsImagesBeginningOutsideAndCutsAtTheFarEdges) {
  FillScreen(15);
  std::vector<std::uint8_t> image(g.imagesize(0, 0, 19, 19));
  g.getimage(0, 0, 19, 19, image.data());
  FillScreen(0);
  g.setviewport(100, 50, 300, 200, Clip::On);
  g.putimage(-1, 10, image, PutOp::Copy);
  g.putimage(10, -1, image, PutOp::Copy);
  EXPECT_EQ(Snapshot(), Screen{}) << "an image beginning left of or above the viewport is drawn";
  g.putimage(190, 140, image, PutOp::Copy);
  EXPECT_EQ(Pixel(290, 190), 15);
  EXPECT_EQ(Pixel(300, 200), 15);
  EXPECT_EQ(Pixel(301, 195), 0);
  EXPECT_EQ(Pixel(295, 201), 0);
}

// An image handed with a header that claims more rows than it holds (a
// corrupt icon sheet) draws only the rows it holds; AddressSanitizer sees
// any read past it.
TEST_F(ImagesTest, PutimageDrawsNoMoreRowsThanTheImageHolds) {
  FillScreen(15);
  std::vector<std::uint8_t> image(g.imagesize(0, 0, 15, 3));
  g.getimage(0, 0, 15, 3, image.data());
  image[2] = 0x1C;  // 285 rows
  image[3] = 0x01;
  FillScreen(0);
  g.putimage(100, 100, image, PutOp::Copy);
  EXPECT_EQ(Pixel(100, 103), 15);
  EXPECT_EQ(Pixel(100, 104), 0) << "a row beyond the image was drawn";
  g.putimage(200, 100, std::span<const std::uint8_t>(image.data(), 3), PutOp::Copy);
  EXPECT_EQ(Pixel(200, 100), 0) << "an image without a whole header was drawn";
}

}  // namespace
}  // namespace graphics::testing
