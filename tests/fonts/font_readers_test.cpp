#include <gtest/gtest.h>

#include <string>

#include "generators/fonts/jhf_reader.h"
#include "generators/fonts/psf_reader.h"

namespace fonts_test {
namespace {

using graphics::fonts::ReadJhf;
using graphics::fonts::ReadPsf;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// A PSF 1 font of 256 glyphs, 1 row each; glyph g's row is g. The Unicode
// table names U+00F1 for glyph 1, followed by a combining sequence that
// must not count, and 'A' for glyph 2.
std::string Psf1WithTable() {
  std::string bytes = Bytes({0x36, 0x04, 0x02, 1});
  for (int g = 0; g < 256; ++g) bytes += static_cast<char>(g);
  bytes += Bytes({0xFF, 0xFF});  // glyph 0: no code point
  // Glyph 1: U+00F1, then the sequence n + U+0303.
  bytes += Bytes({0xF1, 0x00, 0xFE, 0xFF, 0x6E, 0x00, 0x03, 0x03, 0xFF, 0xFF});
  bytes += Bytes({0x41, 0x00, 0xFF, 0xFF});  // glyph 2: 'A'
  for (int g = 3; g < 256; ++g) bytes += Bytes({0xFF, 0xFF});
  return bytes;
}

// Catches a table read that counts a combining sequence's code points as
// names of the glyph, or loses its place between glyphs.
TEST(PsfReaderTest, Psf1UnicodeTableNamesEachGlyphOnceWithoutSequences) {
  const auto result = ReadPsf(Psf1WithTable());
  ASSERT_TRUE(result.font) << result.error;
  EXPECT_EQ(result.font->glyph_of.at(0xF1), 1);
  EXPECT_EQ(result.font->glyph_of.at('A'), 2);
  EXPECT_FALSE(result.font->glyph_of.contains('n'));
  EXPECT_EQ(result.font->glyphs[2][0], 2);
}

// Catches UTF-8 table entries read as single bytes.
TEST(PsfReaderTest, Psf2UnicodeTableIsUtf8) {
  std::string bytes = Bytes({0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                             2,    0,    0,    0,    1, 0, 0, 0, 1,  0, 0, 0, 8, 0, 0, 0});
  bytes += Bytes({0x00, 0x81});                   // two glyphs of one row
  bytes += Bytes({'x', 0xFF, 0xC2, 0xBF, 0xFF});  // glyph 1 is U+00BF
  const auto result = ReadPsf(bytes);
  ASSERT_TRUE(result.font) << result.error;
  EXPECT_EQ(result.font->glyph_of.at(0xBF), 1);
  EXPECT_EQ(result.font->glyph_of.at('x'), 0);
  EXPECT_EQ(result.font->glyphs[1][0], 0x81);
}

// Catches a table entry that is not UTF-8 (cut short, overlong, a lone
// continuation byte) taken as some code point, naming the wrong glyph.
TEST(PsfReaderTest, Psf2TableThatIsNotUtf8IsRefused) {
  const std::string header = Bytes({0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                                    1,    0,    0,    0,    1, 0, 0, 0, 1,  0, 0, 0, 8, 0, 0, 0});
  for (const std::string& entry :
       {Bytes({0xC2}), Bytes({0xC0, 0xAF, 0xFF}), Bytes({0x80, 0xFF}), Bytes({0xE2, 0x95, 0xFF})}) {
    const auto result = ReadPsf(header + Bytes({0x00}) + entry);
    EXPECT_FALSE(result.font) << "entry of " << entry.size() << " bytes";
  }
}

// Catches reading past the end of a cut file, and a compressed file taken
// for a font.
TEST(PsfReaderTest, CutOrCompressedFontIsRefused) {
  std::string cut = Psf1WithTable().substr(0, 100);
  EXPECT_FALSE(ReadPsf(cut).font);
  EXPECT_FALSE(ReadPsf(Bytes({0x1F, 0x8B, 0x08, 0x00})).font);
  EXPECT_FALSE(ReadPsf("").font);
}

// Catches a glyph that continues on the next line being cut short, and a
// pen-up read as a point.
TEST(JhfReaderTest, LongGlyphContinuesOnTheNextLineAndPenUpSplitsStrokes) {
  const auto result = ReadJhf("  501  6JZRFRR RMIWO\n  502  3KYPQ\nRR\n");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.glyphs.size(), 2u);
  const auto& first = result.glyphs[0];
  EXPECT_EQ(first.left, -8);
  EXPECT_EQ(first.right, 8);
  ASSERT_EQ(first.strokes.size(), 2u);
  EXPECT_EQ(first.strokes[0].size(), 2u);
  EXPECT_EQ(first.strokes[0][1].y, 0);   // 'R' is 0
  EXPECT_EQ(first.strokes[1][0].x, -5);  // 'M'
  const auto& second = result.glyphs[1];
  EXPECT_EQ(second.left, -7);
  ASSERT_EQ(second.strokes.size(), 1u);
  EXPECT_EQ(second.strokes[0][0].x, -2);
  EXPECT_EQ(second.strokes[0][0].y, -1);
}

TEST(JhfReaderTest, GlyphShorterOrLongerThanItsCountIsAnError) {
  EXPECT_NE(ReadJhf("  501  6JZRFRR\n").error, "");
  EXPECT_NE(ReadJhf("  501  2JZRFRR\n").error, "");
  EXPECT_NE(ReadJhf("  501 xxJZ\n").error, "");
}

}  // namespace
}  // namespace fonts_test
