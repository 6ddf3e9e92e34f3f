// The paper preview: where the needles put their dots from a print's
// bytes, and the page drawn from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/planar.h"
#include "platform/vga.h"
#include "print/layouts.h"
#include "print/page_render.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Print(const platform::Vga& vga, int scale, const print::PrintArea& area = {}) {
  const print::ScreenDots dots(vga, 0);
  print::PrintStream out;
  print::PrintLayout(scale, dots, area, out);
  return out.Bytes();
}

void FillWhite(platform::Vga& vga, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, 15);
  }
}

// A whole white picture with polarity 0: every dot column of every line is
// full, so the paper holds columns x pixels of dots.
struct CountCase {
  const char* name;
  int scale;
  std::size_t dots;
  int right;  // the last dot's place across, in 1/240 inch
};
const CountCase kCountCases[] = {
    {"LargeUpright", 0, 2199u * 480, 2198},
    {"LargeTurned", 1, 1649u * 640, 1648},
    {"SmallUpright", 2, 640u * 480, 2 * 639},
    {"SmallTurned", 3, 480u * 640, 2 * 479},
};

class PaperDots : public testing::TestWithParam<CountCase> {};

TEST_P(PaperDots, TheDotCountMatchesTheStreamAndEveryDotIsItsOwn) {
  platform::Vga vga;
  FillWhite(vga, 0, 0, 639, 479);
  const print::Paper paper = print::ReadEscp(Print(vga, GetParam().scale));
  EXPECT_EQ(paper.dots.size(), GetParam().dots);
  EXPECT_EQ(paper.missing_columns, 0);
  EXPECT_EQ(paper.unknown_bytes, 0);
  int right = 0;
  for (const print::Dot& dot : paper.dots) right = std::max(right, dot.x);
  EXPECT_EQ(right, GetParam().right);
  // No two dots on one place: bands and passes do not overlap.
  std::set<std::pair<int, int>> places;
  for (const print::Dot& dot : paper.dots) places.insert({dot.x, dot.y});
  EXPECT_EQ(places.size(), paper.dots.size());
}

INSTANTIATE_TEST_SUITE_P(Layouts, PaperDots, testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a picture row lands down the paper, in 1/216 inch: the first line
// feed is the printer's own 1/6 inch; the large layouts put rows 3/216
// apart, the small ones interleave two passes at 0, 1, 3, 4, ... 22 and
// start the next band 24 below.
TEST(PaperRows, EachPictureRowLandsOnItsOwnPlace) {
  for (const int row : {0, 1, 2, 7, 8, 14, 15, 16, 17, 479}) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    platform::Vga vga;
    FillWhite(vga, 0, row, 639, row);
    const int large = 36 + 24 * (row / 8) + 3 * (row % 8);
    const int small = 36 + 23 + 24 * (row / 16) + 3 * ((row % 16) / 2) + row % 2;
    for (const auto& [scale, y] : {std::pair{0, large}, std::pair{2, small}}) {
      const print::Paper paper = print::ReadEscp(Print(vga, scale));
      ASSERT_FALSE(paper.dots.empty());
      for (const print::Dot& dot : paper.dots) ASSERT_EQ(dot.y, y) << "scale " << scale;
    }
  }
}

TEST(PaperPage, EachDotIsARoundNeedlePrintInsideTheMargin) {
  // ESC L of one column with the top needle, two columns in.
  const Bytes stream = {27, 76, 3, 0, 0, 0, 0x80};
  const print::Paper paper = print::ReadEscp(stream);
  ASSERT_EQ(paper.dots, (std::vector<print::Dot>{{4, 0}}));
  const platform::PageImage page = print::RenderPage(paper);
  int ink = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.Ink(x, y) == 0) continue;
      ++ink;
      EXPECT_LE(std::abs(x - (print::kMarginPixels + 4)), 2);
      EXPECT_LE(std::abs(y - print::kMarginPixels), 2);
    }
  }
  EXPECT_EQ(ink, 12);
}

TEST(PaperPage, AStreamCutShortKeepsItsDotsAndCountsWhatIsMissing) {
  const Bytes stream = {27, 90, 10, 0, 0xFF, 0x01};
  const print::Paper paper = print::ReadEscp(stream);
  EXPECT_EQ(paper.dots.size(), 9u);
  EXPECT_EQ(paper.missing_columns, 8);
}

// The page of a known stream (every command the reader knows, text and an
// unknown command passed over, a graphics command cut short) is the one
// escp2png drew before its renderer became the program's: kept as a PBM,
// a bit a pixel, 1 for ink.
TEST(PaperPage, AKnownStreamGivesTheSamePageAsBefore) {
  const std::string folder = PRINT_TEST_PAGES;
  std::ifstream stream_file(folder + "/known.prn", std::ios::binary);
  const Bytes stream((std::istreambuf_iterator<char>(stream_file)),
                     std::istreambuf_iterator<char>());
  std::ifstream pbm(folder + "/known_page.pbm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0;
  ASSERT_TRUE(pbm >> magic >> width >> height);
  pbm.get();
  const Bytes bits((std::istreambuf_iterator<char>(pbm)), std::istreambuf_iterator<char>());
  ASSERT_EQ(magic, "P4");

  const print::Paper paper = print::ReadEscp(stream);
  EXPECT_EQ(paper.missing_columns, 5);
  EXPECT_EQ(paper.unknown_bytes, 3);
  const platform::PageImage page = print::RenderPage(paper);
  ASSERT_EQ(page.width, width);
  ASSERT_EQ(page.height, height);
  EXPECT_EQ(page.pixels_per_inch, 240);
  const int row_bytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int ink = bits[static_cast<std::size_t>(y) * row_bytes + x / 8] >> (7 - x % 8) & 1;
      ASSERT_EQ(page.Ink(x, y), ink) << "at " << x << ", " << y;
    }
  }
}

}  // namespace
