#include "graphics/fonts/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fonts/text_fixture.h"

namespace fonts_test {
namespace {

using graphics::fonts::kBitmapFont;

std::string GlyphText(unsigned char byte) {
  std::string text;
  for (int row = 0; row < 8; ++row) {
    if (row > 0) text += '\n';
    for (int column = 0; column < 8; ++column) {
      text += (kBitmapFont[byte][row] & (0x80 >> column)) ? 'X' : '.';
    }
  }
  return text;
}

struct GlyphCase {
  unsigned char byte;
  const char* pixels;
};

class BitmapGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// Catches a table indexed by Unicode or by the console font's own glyph
// order instead of by code page 437 byte, and a lost drawn-in glyph.
TEST_P(BitmapGlyphTest, ByteShowsItsCodePage437Character) {
  EXPECT_EQ(GlyphText(GetParam().byte), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Cp437, BitmapGlyphTest,
                         ::testing::Values(GlyphCase{'A',
                                                     "..XXX...\n"
                                                     ".XX.XX..\n"
                                                     "XX...XX.\n"
                                                     "XXXXXXX.\n"
                                                     "XX...XX.\n"
                                                     "XX...XX.\n"
                                                     "XX...XX.\n"
                                                     "........"},
                                           GlyphCase{164,  // n with tilde
                                                     ".XXX.XX.\n"
                                                     "XX.XXX..\n"
                                                     "........\n"
                                                     "XX.XXX..\n"
                                                     ".XX..XX.\n"
                                                     ".XX..XX.\n"
                                                     ".XX..XX.\n"
                                                     "........"},
                                           GlyphCase{168,  // inverted question mark
                                                     "...XX...\n"
                                                     "........\n"
                                                     "...XX...\n"
                                                     "...XX...\n"
                                                     "..XX....\n"
                                                     ".XX...XX\n"
                                                     "..XXXXX.\n"
                                                     "........"},
                                           GlyphCase{162,  // o with acute
                                                     "....XX..\n"
                                                     "...XX...\n"
                                                     ".XXXXX..\n"
                                                     "XX...XX.\n"
                                                     "XX...XX.\n"
                                                     "XX...XX.\n"
                                                     ".XXXXX..\n"
                                                     "........"},
                                           GlyphCase{127,  // the house
                                                     "........\n"
                                                     "...X....\n"
                                                     "..XXX...\n"
                                                     ".XX.XX..\n"
                                                     "XX...XX.\n"
                                                     "XX...XX.\n"
                                                     "XXXXXXX.\n"
                                                     "........"},
                                           GlyphCase{
                                               240,  // identical to, missing from the console font
                                               "........\n"
                                               "XXXXXXX.\n"
                                               "........\n"
                                               "XXXXXXX.\n"
                                               "........\n"
                                               "XXXXXXX.\n"
                                               "........\n"
                                               "........"},
                                           GlyphCase{227,  // pi, a triple bar in the console font
                                                     "........\n"
                                                     "........\n"
                                                     "XXXXXXX.\n"
                                                     ".XX.XX..\n"
                                                     ".XX.XX..\n"
                                                     ".XX.XX..\n"
                                                     ".XX.XX..\n"
                                                     "........"},
                                           GlyphCase{201,  // double corner, a single one there
                                                     "........\n"
                                                     "........\n"
                                                     "........\n"
                                                     ".XXXXXXX\n"
                                                     ".XX.....\n"
                                                     ".XX..XXX\n"
                                                     ".XX..XX.\n"
                                                     ".XX..XX."}));

// Catches a character left blank because its code point was not found.
TEST(BitmapFontTest, EveryPrintableByteHasPixelsAndTheBlanksHaveNone) {
  for (int byte = 0; byte < 256; ++byte) {
    int lit = 0;
    for (const auto row : kBitmapFont[byte]) lit += row != 0;
    const bool blank = byte <= 32 || byte == 255;  // controls, space, no-break space
    EXPECT_EQ(lit == 0, blank) << "byte " << byte;
  }
}

// Bytes that code page 437 itself gives the same look: the no-break space
// (255, U+00A0) is blank like the space (32) and like the control bytes
// 0..31, which the font leaves blank.
bool CodePageRepeats(int upper_byte, int other_byte) {
  return upper_byte == 255 && other_byte <= 32;
}

// Catches a character shown through a stand-in: the console font's Unicode
// table names glyphs it happens to have for characters it lacks (a box
// corner for Gamma, single box lines for double ones), so two bytes end up
// looking alike.
TEST(BitmapFontTest, NoUpperByteBorrowsTheGlyphOfAnother) {
  for (int byte = 128; byte < 256; ++byte) {
    for (int other = 0; other < 256; ++other) {
      if (other == byte || CodePageRepeats(byte, other)) continue;
      EXPECT_NE(kBitmapFont[byte], kBitmapFont[other])
          << "byte " << byte << " is drawn as byte " << other << ":\n"
          << GlyphText(static_cast<unsigned char>(byte));
    }
  }
}

// Catches letters drawn in the wrong planes or off their cell: colour 10
// (1010b) shows a swap of planes as colour 5.
TEST_F(TextTest, BitmapTextSetsOnlyTheGlyphPixelsInTheCurrentColour) {
  g_.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g_.setcolor(10);
  g_.outtextxy(3, 2, Cp437("Añ"));
  EXPECT_EQ(PixelText(2, 1, 18, 10),
            "000000000000000000\n"
            "000AAA0000AAA0AA00\n"
            "00AA0AA00AA0AAA000\n"
            "0AA000AA0000000000\n"
            "0AAAAAAA0AA0AAA000\n"
            "0AA000AA00AA00AA00\n"
            "0AA000AA00AA00AA00\n"
            "0AA000AA00AA00AA00\n"
            "000000000000000000\n"
            "000000000000000000");
}

// Catches a size that scales the advance but not the pixels, or the
// other way round.
TEST_F(TextTest, BitmapSizeTwoDoublesEveryPixelAndTheCell) {
  g_.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 2);
  g_.setcolor(5);
  g_.outtextxy(0, 0, "AA");
  EXPECT_EQ(PixelText(0, 0, 16, 4),
            "0000555555000000\n"
            "0000555555000000\n"
            "0055550055550000\n"
            "0055550055550000");
  EXPECT_EQ(PixelAt(16 + 4, 0), 5);  // the second A starts 16 pixels on
  EXPECT_EQ(g_.textwidth("AA"), 32);
  EXPECT_EQ(g_.textheight("AA"), 16);
}

TEST_F(TextTest, BitmapFontMeasuresEightPixelsACharacterAtSizeOne) {
  g_.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  EXPECT_EQ(g_.textwidth(Cp437("Ratón")), 40);
  EXPECT_EQ(g_.textheight(Cp437("Ratón")), 8);
  EXPECT_EQ(g_.textwidth(""), 0);
}

}  // namespace
}  // namespace fonts_test
