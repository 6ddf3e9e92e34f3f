/*
 * Checks the composing of box-drawing glyphs for bytes 179 to 218 of code page 437. Each byte goes
 * through BoxArmsOf, which gives the line style of its four arms, and the arms go to
 * ComposeBoxGlyph, which gives the 8 x 8 bitmap under test. Three tests look at that bitmap in
 * different ways: its outer rows and columns against a fixed pattern per style, its whole area
 * against the console font for glyphs without double lines, and its whole area against drawn
 * pictures for chosen junctions. Bitmaps are turned into text before comparing, so that a failure
 * prints a readable picture.
 */
#include "generators/fonts/box_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/fonts/bitmap_font.h"

namespace fonts_test {
namespace {

using graphics::fonts::BitmapGlyph;
using graphics::fonts::BoxArms;
using graphics::fonts::BoxArmsOf;
using graphics::fonts::BoxLine;
using graphics::fonts::ComposeBoxGlyph;
using graphics::fonts::kBitmapFont;

// Both ends belong to the range, so the loops run with <= and cover 40 characters; the bytes just
// outside, 178 and 219, must give no arms.
constexpr int kFirstBox = 179;
constexpr int kLastBox = 218;

// The highest bit of a row byte is the leftmost pixel: 0x60 lights columns 1 and 2 and reads as
// ".XX.....". Column and row must both lie in 0 to 7.
bool Lit(const BitmapGlyph& glyph, int column, int row) {
  return (glyph[row] & (0x80 >> column)) != 0;
}

std::string Text(const BitmapGlyph& glyph) {
  std::string text;
  for (int row = 0; row < 8; ++row) {
    // The line break goes between rows and not after the last, so the result has 71 characters and
    // the expected pictures must end without '\n'.
    if (row > 0) text += '\n';
    for (int column = 0; column < 8; ++column) text += Lit(glyph, column, row) ? 'X' : '.';
  }
  return text;
}

// The pixels where an arm leaves the cell: columns of the top or bottom
// row, rows of the left or right column.
std::string Edge(const BitmapGlyph& glyph, char side) {
  std::string edge;
  for (int i = 0; i < 8; ++i) {
    // For 'U' and 'D' the index i runs over columns from left to right, for 'L' and 'R' over rows
    // from top to bottom. Any side other than 'U', 'D' and 'L' is read as the right column.
    const bool lit = side == 'U'   ? Lit(glyph, i, 0)
                     : side == 'D' ? Lit(glyph, i, 7)
                     : side == 'L' ? Lit(glyph, 0, i)
                                   : Lit(glyph, 7, i);
    edge += lit ? 'X' : '.';
  }
  return edge;
}

// Gives the pattern in the order that Edge reads it. A single line is two pixels wide when
// vertical (columns 3 and 4) but one pixel high when horizontal (row 4). A double line lies around
// that place: columns 1-2 and 5-6, or rows 3 and 5, with row 4 open between them.
std::string ExpectedEdge(BoxLine line, char side) {
  const bool vertical = side == 'U' || side == 'D';
  switch (line) {
    case BoxLine::None:
      return "........";
    case BoxLine::Single:
      return vertical ? "...XX..." : "....X...";
    case BoxLine::Double:
      return vertical ? ".XX..XX." : "...X.X..";
  }
  // Reached only by a value that is none of the three styles; the empty text then equals no edge,
  // since an edge has eight characters.
  return "";
}

// Catches an arm that stops short of its edge or a line drawn where the
// character has none, so that neighbouring box characters would not join.
TEST(BoxGlyphsTest, EveryArmMeetsItsEdgeWithItsStrokes) {
  // The counter is an int so that the failure messages print a number; as an unsigned char it
  // would be printed as a character.
  for (int byte = kFirstBox; byte <= kLastBox; ++byte) {
    const auto arms = BoxArmsOf(static_cast<unsigned char>(byte));
    // Must stop the test here, because the next lines dereference arms.
    ASSERT_TRUE(arms) << byte;
    const BitmapGlyph glyph = ComposeBoxGlyph(*arms);
    const std::pair<BoxLine, char> sides[] = {
        {arms->up, 'U'}, {arms->down, 'D'}, {arms->left, 'L'}, {arms->right, 'R'}};
    // All four sides are checked even after a mismatch, so one run reports every wrong arm of a
    // glyph. A side without an arm is checked too: its edge must be blank.
    for (const auto& [line, side] : sides) {
      EXPECT_EQ(Edge(glyph, side), ExpectedEdge(line, side))
          << "byte " << byte << " side " << side << ":\n"
          << Text(glyph);
    }
  }
  EXPECT_FALSE(BoxArmsOf(kFirstBox - 1));
  EXPECT_FALSE(BoxArmsOf(kLastBox + 1));
}

// Catches composed lines that lie off the console font's own: the single
// box characters come from the console font, and a double one composed on
// other columns or rows would not line up with them.
TEST(BoxGlyphsTest, SingleLinesComposeAsTheConsoleFontDrawsThem) {
  for (int byte = kFirstBox; byte <= kLastBox; ++byte) {
    const auto arms = BoxArmsOf(static_cast<unsigned char>(byte));
    ASSERT_TRUE(arms) << byte;
    bool all_single = true;
    // An arm of style None does not rule a glyph out. Byte 196, with single arms left and right
    // only, is compared; byte 205, the double horizontal line, is skipped.
    for (const BoxLine line : {arms->up, arms->down, arms->left, arms->right}) {
      if (line == BoxLine::Double) all_single = false;
    }
    if (!all_single) continue;
    // The font table is indexed by the character's own byte, with no offset for the first box
    // character.
    EXPECT_EQ(Text(ComposeBoxGlyph(*arms)), Text(kBitmapFont[byte])) << "byte " << byte;
  }
}

// One junction and its full picture. The name becomes part of the test's name, so it must be
// unique in the list and hold only letters, digits and underscores.
struct JunctionCase {
  const char* name;
  unsigned char byte;
  const char* pixels;
};

class BoxJunctionTest : public ::testing::TestWithParam<JunctionCase> {};

// Catches junctions where a double line's gap is left closed, a corner is
// left open, or a single line runs into a double line's gap.
TEST_P(BoxJunctionTest, LinesJoinAsTheCharacterShows) {
  const auto arms = BoxArmsOf(GetParam().byte);
  ASSERT_TRUE(arms);
  EXPECT_EQ(Text(ComposeBoxGlyph(*arms)), GetParam().pixels);
}

// In byte 206 all four arms are double, so rows 3 and 5 break at columns 3 and 4 and row 4 stays
// empty: the gaps of both lines meet in an open cross. Byte 203 has no upper arm, so row 3 runs
// unbroken while row 5 still opens into the gap below. In 199 the single arm starts at the nearer
// stroke and leaves columns 3 and 4 dark, but in 215 it crosses the gap and fills row 4.
INSTANTIATE_TEST_SUITE_P(Cp437, BoxJunctionTest,
                         ::testing::Values(JunctionCase{"DoubleCross", 206,
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        "XXX..XXX\n"
                                                        "........\n"
                                                        "XXX..XXX\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX."},
                                           JunctionCase{"DoubleTeeDown", 203,
                                                        "........\n"
                                                        "........\n"
                                                        "........\n"
                                                        "XXXXXXXX\n"
                                                        "........\n"
                                                        "XXX..XXX\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX."},
                                           JunctionCase{"SingleMeetsDoubleThrough", 199,
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XXX\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX."},
                                           JunctionCase{"SingleClosesDoubleEnd", 183,
                                                        "........\n"
                                                        "........\n"
                                                        "........\n"
                                                        "........\n"
                                                        "XXXXXXX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX."},
                                           JunctionCase{"DoubleEndsOnSingle", 181,
                                                        "...XX...\n"
                                                        "...XX...\n"
                                                        "...XX...\n"
                                                        "XXXXX...\n"
                                                        "...XX...\n"
                                                        "XXXXX...\n"
                                                        "...XX...\n"
                                                        "...XX..."},
                                           JunctionCase{"SingleCrossesDouble", 215,
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        "XXXXXXXX\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX.\n"
                                                        ".XX..XX."},
                                           JunctionCase{"SingleCornerOnDouble", 212,
                                                        "...XX...\n"
                                                        "...XX...\n"
                                                        "...XX...\n"
                                                        "...XXXXX\n"
                                                        "...XX...\n"
                                                        "...XXXXX\n"
                                                        "........\n"
                                                        "........"}),
                         [](const ::testing::TestParamInfo<JunctionCase>& info) {
                           // Without this the cases would be numbered; with it a failure reads as
                           // Cp437/BoxJunctionTest.LinesJoinAsTheCharacterShows/DoubleCross.
                           return info.param.name;
                         });

}  // namespace
}  // namespace fonts_test
