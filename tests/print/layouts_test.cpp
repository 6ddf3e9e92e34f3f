// The four printer layouts' byte streams, on pictures put straight into
// video memory.
#include "print/layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/grey_level.h"
#include "platform/planar.h"
#include "platform/vga.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kWhite = 15;

void Fill(platform::Vga& vga, int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, colour);
    }
  }
}

Bytes Print(const platform::Vga& vga, int scale, print::Int16 polarity,
            const print::PrintArea& area = {}) {
  const print::ScreenDots dots(vga, polarity);
  print::PrintStream out;
  print::PrintLayout(scale, dots, area, out);
  return out.Bytes();
}

void Append(Bytes& bytes, std::initializer_list<int> more) {
  for (int b : more) bytes.push_back(static_cast<std::uint8_t>(b));
}
void AppendRepeated(Bytes& bytes, int count, std::uint8_t byte) {
  bytes.insert(bytes.end(), static_cast<std::size_t>(count), byte);
}

// The whole picture in one colour, written out from the layouts' headers.
Bytes WholeLargeUpright(std::uint8_t needles) {
  Bytes bytes;
  Append(bytes, {10, 13, 27, 51, 24});
  for (int band = 0; band < 60; ++band) {
    Append(bytes, {27, 90, 151, 8});  // 2199 columns
    AppendRepeated(bytes, 2199, needles);
    Append(bytes, {10, 13});
  }
  return bytes;
}
Bytes WholeLargeTurned(std::uint8_t needles) {
  Bytes bytes;
  Append(bytes, {10, 13, 27, 51, 24});
  for (int band = 0; band < 80; ++band) {
    Append(bytes, {27, 90, 113, 6});  // 1649 columns
    AppendRepeated(bytes, 1649, needles);
    Append(bytes, {10, 13});
  }
  return bytes;
}
Bytes WholeSmallUpright(std::uint8_t needles) {
  Bytes bytes;
  Append(bytes, {10, 13});
  for (int band = 0; band < 30; ++band) {
    Append(bytes, {27, 74, 23, 27, 76, 128, 2});  // 640 columns
    AppendRepeated(bytes, 640, needles);
    Append(bytes, {13, 27, 74, 1, 27, 76, 128, 2});
    AppendRepeated(bytes, 640, needles);
    Append(bytes, {13});
  }
  Append(bytes, {10, 13});
  return bytes;
}
Bytes WholeSmallTurned(std::uint8_t needles) {
  Bytes bytes;
  Append(bytes, {10, 13});
  for (int band = 0; band < 40; ++band) {
    Append(bytes, {27, 74, 23, 27, 76, 224, 1});  // 480 columns
    AppendRepeated(bytes, 480, needles);
    Append(bytes, {13, 27, 74, 1, 27, 76, 224, 1});
    AppendRepeated(bytes, 480, needles);
    Append(bytes, {13});
  }
  Append(bytes, {13, 10});
  return bytes;
}

struct WholeCase {
  const char* name;
  int colour;
  int polarity;
  std::uint8_t needles;
};
// Polarity 0 prints light pixels, 1 dark ones.
const WholeCase kWholeCases[] = {
    {"BlackPolarity0", kBlack, 0, 0x00},
    {"BlackPolarity1", kBlack, 1, 0xFF},
    {"WhitePolarity0", kWhite, 0, 0xFF},
    {"WhitePolarity1", kWhite, 1, 0x00},
};

class WholePicture : public testing::TestWithParam<WholeCase> {};

TEST_P(WholePicture, EachLayoutSendsItsHeadersAndOneNeedleByteThroughout) {
  platform::Vga vga;
  Fill(vga, GetParam().colour);
  const std::uint8_t needles = GetParam().needles;
  EXPECT_EQ(Print(vga, 0, GetParam().polarity), WholeLargeUpright(needles)) << "large upright";
  EXPECT_EQ(Print(vga, 1, GetParam().polarity), WholeLargeTurned(needles)) << "large turned";
  EXPECT_EQ(Print(vga, 2, GetParam().polarity), WholeSmallUpright(needles)) << "small upright";
  EXPECT_EQ(Print(vga, 3, GetParam().polarity), WholeSmallTurned(needles)) << "small turned";
}

INSTANTIATE_TEST_SUITE_P(Layouts, WholePicture, testing::ValuesIn(kWholeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where one white pixel on black lands in each layout: the first byte
// that is not 0, its value and how many times it is sent. Catches bands,
// passes and needles taken in the wrong order or direction.
struct PixelCase {
  const char* name;
  int scale;
  int x;
  int y;
  std::size_t offset;
  std::uint8_t needles;
  int run;
};
const PixelCase kPixelCases[] = {
    // After 10 13 ESC 3 24 and the band's ESC Z n.
    {"LargeUprightTopLeftIsTopNeedle", 0, 0, 0, 9, 0x80, 3},
    {"LargeUprightEighthRowIsBottomNeedle", 0, 0, 7, 9, 0x01, 3},
    {"LargeUprightThirdColumnTakesFour", 0, 2, 0, 9 + 3 + 3, 0x80, 4},
    {"LargeUprightSecondBand", 0, 0, 8, 5 + (4 + 2199 + 2) + 4, 0x80, 3},
    // The turned print starts from the bottom row, the left column on top.
    {"LargeTurnedBottomLeftFirst", 1, 0, 479, 9, 0x80, 3},
    {"LargeTurnedEighthColumnIsBottomNeedle", 1, 7, 479, 9, 0x01, 3},
    {"LargeTurnedTopRowLast", 1, 0, 0, 9 + 1649 - 3, 0x80, 3},
    // After 10 13 and ESC J 23 ESC L n; the odd rows in the second pass.
    {"SmallUprightEvenRowFirstPass", 2, 0, 0, 9, 0x80, 1},
    {"SmallUprightRow14IsBottomNeedle", 2, 0, 14, 9, 0x01, 1},
    {"SmallUprightOddRowSecondPass", 2, 5, 1, 9 + 640 + 1 + 7 + 5, 0x80, 1},
    {"SmallTurnedBottomRowFirst", 3, 0, 479, 9, 0x80, 1},
    {"SmallTurnedOddColumnSecondPass", 3, 3, 479, 9 + 480 + 1 + 7, 0x40, 1},
};

class OneWhitePixel : public testing::TestWithParam<PixelCase> {};

TEST_P(OneWhitePixel, LandsInItsBandPassNeedleAndColumn) {
  const PixelCase& c = GetParam();
  platform::Vga vga;
  platform::SetPlanarPixel(platform::PlanesOf(vga), c.x, c.y, kWhite);
  const Bytes bytes = Print(vga, c.scale, 0);
  ASSERT_LT(c.offset, bytes.size());
  std::size_t at = c.offset;
  EXPECT_EQ(bytes[at], c.needles);
  int run = 0;
  while (at < bytes.size() && bytes[at] == c.needles) ++at, ++run;
  EXPECT_EQ(run, c.run);
  // Every other graphics byte is 0: the stream is that of a black picture
  // with these bytes changed.
  platform::Vga black;
  Bytes expected = Print(black, c.scale, 0);
  for (std::size_t k = c.offset; k < c.offset + static_cast<std::size_t>(c.run); ++k) {
    expected[k] = c.needles;
  }
  EXPECT_EQ(bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OneWhitePixel, testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LargeLayouts, TheFirstTenColumnsAreSent3344Times) {
  // Columns white and black in turn, so each column's run shows.
  platform::Vga vga;
  for (int x = 0; x < 10; x += 2) Fill(vga, kWhite, x, 0, x, 7);
  const Bytes bytes = Print(vga, 0, 0, {0, 0, 9, 7});
  Bytes expected;
  Append(expected, {10, 13, 27, 51, 24, 27, 90, 34, 0});
  const int runs[] = {3, 3, 4, 3, 4, 3, 4, 3, 3, 4};
  for (int k = 0; k < 10; ++k) AppendRepeated(expected, runs[k], k % 2 == 0 ? 0xFF : 0x00);
  Append(expected, {10, 13});
  EXPECT_EQ(bytes, expected);
}

// A light grey pixel (grey level 4) prints in 12 of the 16 places of the
// threshold matrix with polarity 0, and in the other 4 with polarity 1.
TEST(PixelDot, ALightGreyPixelPrintsIn12OfThe16Places) {
  for (int polarity = 0; polarity < 2; ++polarity) {
    int printed = 0;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        platform::Vga vga;
        platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, kLightGrey);
        const Bytes bytes = Print(vga, 2, static_cast<print::Int16>(polarity), {0, 0, 15, 15});
        // Pass y % 2, column x, needle y / 2.
        const std::size_t at = 9 + (y % 2) * (16 + 1 + 7) + x;
        const std::uint8_t needle = static_cast<std::uint8_t>(0x80 >> (y / 2));
        const bool dot = (bytes[at] & needle) != 0;
        EXPECT_EQ(dot, (app::PrintDitherThreshold(x, y) > 4) == (polarity == 0))
            << "polarity " << polarity << " at " << x << ", " << y;
        printed += dot ? 1 : 0;
      }
    }
    EXPECT_EQ(printed, polarity == 0 ? 12 : 4);
  }
}

TEST(PixelDot, ACellOfOneColourPrints16MinusItsGreyLevelOrItsGreyLevel) {
  for (int colour = 0; colour < 16; ++colour) {
    int light = 0, dark = 0;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        light += print::PixelDot(colour, x + 8, y + 4, 0);
        dark += print::PixelDot(colour, x + 8, y + 4, 1);
      }
    }
    EXPECT_EQ(light, 16 - app::GreyLevel(colour)) << "colour " << colour;
    EXPECT_EQ(dark, app::GreyLevel(colour)) << "colour " << colour;
  }
}

// Partial and last bands: what lies below or right of the area on the
// screen fills the band; past the screen's edge the paper stays blank.
struct BandCase {
  const char* name;
  int scale;
  print::PrintArea area;
  int area_colour;  // the rest of the screen is white
  int n;
  std::uint8_t needles;
  Bytes ending;
};
const BandCase kBandCases[] = {
    // 16 x 8: the band's last 8 rows are the white screen rows below it.
    {"SmallUpright16x8TakesTheRowsBelow", 2, {16, 8, 31, 15}, kBlack, 16, 0x0F, {10, 13}},
    {"SmallTurned8x16TakesTheColumnsRight", 3, {16, 8, 23, 23}, kBlack, 16, 0x0F, {13, 10}},
    {"SmallUprightPastTheBottomIsBlank", 2, {0, 472, 15, 479}, kWhite, 16, 0xF0, {10, 13}},
    {"SmallTurnedPastTheRightIsBlank", 3, {632, 0, 639, 15}, kWhite, 16, 0xF0, {13, 10}},
};

class PartialBand : public testing::TestWithParam<BandCase> {};

TEST_P(PartialBand, IsPrintedWholeInBothPasses) {
  const BandCase& c = GetParam();
  platform::Vga vga;
  Fill(vga, kWhite);
  Fill(vga, c.area_colour, c.area.x1, c.area.y1, c.area.x2, c.area.y2);
  const Bytes bytes = Print(vga, c.scale, 0, c.area);
  Bytes expected;
  Append(expected, {10, 13});
  for (int pass = 0; pass < 2; ++pass) {
    Append(expected, {27, 74, pass == 0 ? 23 : 1, 27, 76, c.n % 256, c.n / 256});
    AppendRepeated(expected, c.n, c.needles);
    Append(expected, {13});
  }
  expected.insert(expected.end(), c.ending.begin(), c.ending.end());
  EXPECT_EQ(bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PartialBand, testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
