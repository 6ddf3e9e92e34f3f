// The generator's reading of pixel art, its checks, and the image record
// layout, on small fixtures.

#include "generators/icons/icon_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generators/icons/icon_sheet.h"
#include "generators/icons/image_record.h"
#include "generators/icons/name_plate.h"
#include "tests/support/param_names.h"

namespace {

using assets::IconSource;
using assets::ParseIconSource;
using assets::Picture;

// Nine arrow rows of nine pixels, the given row replaced.
std::string ArrowIcon(int number, int odd_row = -1, const std::string& odd = "") {
  std::string text = "icon " + std::to_string(number) + " test\n";
  for (int y = 0; y < 9; ++y) text += (y == odd_row ? odd : std::string("0123.ABCF")) + "\n";
  return text;
}

const std::string kArrowHeader = "# arrows\nsheet arrows\nbackground F\n";

// Colours 0b1010 and 0b0101 put their bits in opposite planes, so a plane
// swap or a mirrored bit order changes the bytes.
TEST(ImageRecord, PlanesFollowEachRowWithBit7Leftmost) {
  Picture picture(9, 2, 0);
  picture.Set(0, 0, 0xA);
  picture.Set(8, 0, 0x5);
  picture.Set(1, 1, 0xF);
  std::vector<std::uint8_t> bytes;
  assets::AppendImageRecord(picture, bytes);
  const std::vector<std::uint8_t> expected = {
      8,    0,    1,    0,                             // width - 1, height - 1
      0x00, 0x80, 0x80, 0x00, 0x00, 0x80, 0x80, 0x00,  // row 0: planes 0..3
      0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00,  // row 1
      0,    0,
  };
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), assets::ImageRecordSize(9, 2));
}

TEST(ParseIconSource, ReadsPixelsAndTheBackgroundColour) {
  assets::Result<IconSource> source =
      ParseIconSource("arrows.txt", kArrowHeader + "\n" + ArrowIcon(3));
  ASSERT_TRUE(source.ok()) << source.error();
  ASSERT_EQ(source.value().icons.size(), 1u);
  const assets::Icon& icon = source.value().icons[0];
  EXPECT_EQ(icon.number, 3);
  EXPECT_EQ(icon.title, "test");
  const int expected[9] = {0, 1, 2, 3, 15, 10, 11, 12, 15};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(icon.picture.At(x, 8), expected[x]) << "column " << x;
}

struct BadSource {
  const char* fault;
  std::string text;
  const char* message;  // a part of the error that points at the fault
};

class ParseIconSourceRejects : public ::testing::TestWithParam<BadSource> {};

// Each broken source fails with its file, line and what is wrong, so that a
// drawing mistake stops the build where it can be found.
TEST_P(ParseIconSourceRejects, WithFileLineAndReason) {
  assets::Result<IconSource> source = ParseIconSource("arrows.txt", GetParam().text);
  ASSERT_FALSE(source.ok()) << GetParam().fault;
  EXPECT_NE(source.error().find(GetParam().message), std::string::npos)
      << GetParam().fault << ": " << source.error();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParseIconSourceRejects,
    ::testing::Values(
        BadSource{"short row", kArrowHeader + ArrowIcon(1, 4, "0000"),
                  "arrows.txt:9: icon 1 row 5 is 4 pixels wide, needs 9"},
        BadSource{"long row", kArrowHeader + ArrowIcon(1, 0, "0000000000"), "needs 9"},
        BadSource{"unknown pixel", kArrowHeader + ArrowIcon(2, 2, "0000x0000"),
                  "arrows.txt:7: icon 2 has 'x' at column 5"},
        BadSource{"small hex digit", kArrowHeader + ArrowIcon(2, 2, "0000a0000"), "'a'"},
        BadSource{"too few rows", kArrowHeader + "icon 1 up\n000000000\n", "ends after 1 rows"},
        BadSource{"too many rows", kArrowHeader + ArrowIcon(1) + "000000000\n", "more than 9 rows"},
        BadSource{"number beyond the section", kArrowHeader + ArrowIcon(9),
                  "icon number must be 1..8"},
        BadSource{"no sheet line", "background F\n" + ArrowIcon(1), "must come before"},
        BadSource{"unknown sheet", "sheet buttons\n", "unknown sheet 'buttons'"},
        BadSource{"bad background", "sheet arrows\nbackground G\n", "background must be"},
        BadSource{"unknown directive", kArrowHeader + "colour 3\n", "unknown line"}),
    [](const auto& info) { return testing_support::CaseName(info.param.fault); });

// Two drawings of one number, or a number nobody drew, would silently shift
// or blank a button.
TEST(AssembleIconSheet, RejectsDuplicateAndMissingNumbers) {
  std::string all = kArrowHeader;
  for (int n = 1; n <= 8; ++n) all += ArrowIcon(n);
  assets::Result<IconSource> arrows = ParseIconSource("arrows.txt", all);
  assets::Result<IconSource> again = ParseIconSource("more.txt", kArrowHeader + ArrowIcon(5));
  ASSERT_TRUE(arrows.ok() && again.ok());

  assets::Result<assets::IconSheet> doubled =
      assets::AssembleIconSheet({arrows.value(), again.value()}, Picture(196, 59, 0));
  ASSERT_FALSE(doubled.ok());
  EXPECT_NE(doubled.error().find("more.txt:4: arrow icons number 5 already drawn at arrows.txt:"),
            std::string::npos)
      << doubled.error();

  assets::Result<assets::IconSheet> missing =
      assets::AssembleIconSheet({arrows.value()}, Picture(196, 59, 0));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("no source draws tool icons 1 2 3"), std::string::npos)
      << missing.error();
}

const std::string kTwoLetters =
    "word AB\n"
    "colours C E\n"
    "glyph A\n"
    "##\n"
    "#.\n"
    "glyph B\n"
    "#.#\n"
    "###\n";

TEST(NamePlate, DrawsEachLetterInItsColourInsideTheFrame) {
  assets::Result<assets::NamePlateSource> source =
      assets::ParseNamePlateSource("plate.txt", kTwoLetters);
  ASSERT_TRUE(source.ok()) << source.error();
  assets::Result<Picture> plate = assets::DrawNamePlate(source.value());
  ASSERT_TRUE(plate.ok()) << plate.error();
  EXPECT_EQ(plate.value().width, 196);
  EXPECT_EQ(plate.value().height, 59);
  int red = 0, yellow = 0;
  for (std::uint8_t c : plate.value().pixels) {
    red += c == 12 ? 1 : 0;
    yellow += c == 14 ? 1 : 0;
  }
  // Inked pixels with no ink above are the white top edge; what keeps the
  // letter's colour is one pixel of A and two of B, besides one swatch each.
  const int swatch = 10 * 8;
  EXPECT_EQ(red, swatch + 1);
  EXPECT_EQ(yellow, swatch + 2);
}

TEST(NamePlate, RejectsAColourCountThatDoesNotMatchTheWord) {
  std::string text = kTwoLetters;
  const std::size_t colours = text.find("C E");
  ASSERT_NE(colours, std::string::npos);
  text = text.substr(0, colours) + "C" + text.substr(colours + 3);
  assets::Result<assets::NamePlateSource> source = assets::ParseNamePlateSource("plate.txt", text);
  ASSERT_FALSE(source.ok());
  EXPECT_NE(source.error().find("1 colours for the 2 letters"), std::string::npos)
      << source.error();
}

TEST(NamePlate, RejectsAWordWithoutGlyphs) {
  std::string text = kTwoLetters;
  text.replace(text.find("word AB"), 7, "word AC");
  assets::Result<assets::NamePlateSource> source = assets::ParseNamePlateSource("plate.txt", text);
  ASSERT_FALSE(source.ok());
  EXPECT_NE(source.error().find("no glyph for 'C'"), std::string::npos) << source.error();
}

}  // namespace
