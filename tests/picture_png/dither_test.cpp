// Sixteen colours from any PNG: a palette picture exactly, a photograph by
// an ordered dither that keeps each area's mean colour and each palette
// colour itself.
#include <gtest/gtest.h>

#include <cmath>

#include "pcx/palette.h"
#include "picture_png/ordered_dither.h"
#include "tests/picture_png/png_fixture.h"

namespace png_testing {
namespace {

// The VGA's sixteen standard colours as 6-bit levels.
pcx::PcxPalette StandardPalette() {
  const int levels[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                             {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                             {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                             {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  pcx::PcxPalette palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] = {static_cast<std::uint8_t>(levels[i][0]), static_cast<std::uint8_t>(levels[i][1]),
                  static_cast<std::uint8_t>(levels[i][2])};
  return palette;
}

picture_png::PngPicture Colours(int width, int height,
                                const std::vector<picture_png::PngRgb>& rgb) {
  picture_png::PngPicture picture;
  picture.width = width;
  picture.height = height;
  picture.kind = picture_png::PngPixels::kColours;
  for (const picture_png::PngRgb& c : rgb) {
    picture.pixels.push_back(c.red);
    picture.pixels.push_back(c.green);
    picture.pixels.push_back(c.blue);
  }
  return picture;
}

TEST(SixteenColours, APalettePictureKeepsItsIndexesAndTakesItsColours) {
  picture_png::PngPicture picture;
  picture.width = 3;
  picture.height = 1;
  picture.colours = {{255, 0, 0}, {0, 85, 170}, {4, 8, 12}};
  picture.pixels = {2, 0, 1};
  const pcx::PcxPalette screen = StandardPalette();
  const picture_png::PngIndexed indexed = picture_png::PngSixteenColours(picture, screen);
  EXPECT_EQ(indexed.indexes, picture.pixels);
  EXPECT_EQ(indexed.palette[0], (pcx::PcxColour{63, 0, 0}));
  EXPECT_EQ(indexed.palette[1], (pcx::PcxColour{0, 21, 42}));
  EXPECT_EQ(indexed.palette[2], (pcx::PcxColour{1, 2, 3}));
  for (int i = 3; i < 16; ++i) EXPECT_EQ(indexed.palette[i], screen[i]) << i;
}

// A colour of the palette, met exactly, is that colour at every place of
// the matrix; the palette itself does not change.
TEST(SixteenColours, APaletteColourStaysItself) {
  const pcx::PcxPalette screen = StandardPalette();
  std::vector<picture_png::PngRgb> rgb;
  for (int y = 0; y < 8; ++y)
    for (int i = 0; i < 16; ++i)
      for (int x = 0; x < 8; ++x)
        rgb.push_back({pcx::PcxLevelToByte(screen[i].red), pcx::PcxLevelToByte(screen[i].green),
                       pcx::PcxLevelToByte(screen[i].blue)});
  const picture_png::PngIndexed indexed =
      picture_png::PngSixteenColours(Colours(128, 8, rgb), screen);
  EXPECT_EQ(indexed.palette, screen);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(indexed.indexes[y * 128 + x], x / 8) << x << "," << y;
}

// A ramp between the palette's greys and one across hues the palette can
// mix (orange to blue): the mean of each 8 x 8 block, shown through the
// palette, is near the block's colour, and every index is one of the
// sixteen.
TEST(SixteenColours, AnAreaKeepsItsMeanColour) {
  const pcx::PcxPalette screen = StandardPalette();
  constexpr int kBlocks = 64;
  std::vector<picture_png::PngRgb> rgb;
  auto colour_of = [](int block) {
    const int v = block * 4;  // 0..252
    const auto grey = static_cast<std::uint8_t>(v * 2);
    return block < 32 ? picture_png::PngRgb{grey, grey, grey}
                      : picture_png::PngRgb{static_cast<std::uint8_t>(42 + v * 2 / 3), 128,
                                            static_cast<std::uint8_t>(210 - v * 2 / 3)};
  };
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8 * kBlocks; ++x) rgb.push_back(colour_of(x / 8));
  const picture_png::PngIndexed indexed =
      picture_png::PngSixteenColours(Colours(8 * kBlocks, 8, rgb), screen);
  for (int block = 0; block < kBlocks; ++block) {
    double mean[3] = {0, 0, 0};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int index = indexed.indexes[y * 8 * kBlocks + block * 8 + x];
        ASSERT_LT(index, 16);
        mean[0] += pcx::PcxLevelToByte(screen[index].red) / 64.0;
        mean[1] += pcx::PcxLevelToByte(screen[index].green) / 64.0;
        mean[2] += pcx::PcxLevelToByte(screen[index].blue) / 64.0;
      }
    }
    const picture_png::PngRgb goal = colour_of(block);
    SCOPED_TRACE(block);
    EXPECT_NEAR(mean[0], goal.red, 16);
    EXPECT_NEAR(mean[1], goal.green, 16);
    EXPECT_NEAR(mean[2], goal.blue, 16);
  }
}

}  // namespace
}  // namespace png_testing
