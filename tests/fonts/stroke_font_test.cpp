#include "graphics/fonts/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fonts/text_fixture.h"

namespace fonts_test {
namespace {

constexpr int kStrokeFonts[] = {graphics::kTriplexFont, graphics::kSmallFont,
                                graphics::kSansSerifFont, graphics::kGothicFont};

std::string Char(int byte) {
  return std::string(1, static_cast<char>(byte));
}

bool Contains(const std::vector<Pixel>& all, const std::vector<Pixel>& part) {
  return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// A letter size as the text tool sets it: the natural size 4, or a user
// size of mult / 10 per axis.
struct Size {
  int mult_x = 0;
  int mult_y = 0;
};
constexpr Size kNatural{};

struct FontSize {
  int font;
  Size size;
};

class StrokeFontTest : public TextTest, public ::testing::WithParamInterface<FontSize> {
 protected:
  void SetUp() override { Select(GetParam().font, GetParam().size); }
  void Select(int font, Size size) {
    g_.settextstyle(font, graphics::kHorizDir, 4);
    if (size.mult_x != 0) g_.setusercharsize(size.mult_x, 10, size.mult_y, 10);
  }
};

// The rows a stroked font's letters may reach at the current size: from
// its highest accent to its lowest descender, counted from the capitals'
// top.
struct Body {
  int top;
  int bottom;
};
Body BodyOf(int font, int cap_pixels) {
  const auto* f = graphics::fonts::StrokeFontNumber(font);
  return {graphics::fonts::RowPixels(*f, f->top * graphics::fonts::kSubUnits, cap_pixels),
          graphics::fonts::RowPixels(*f, f->bottom * graphics::fonts::kSubUnits, cap_pixels)};
}

// Catches letters that reach out of the width that textwidth gives or out
// of the font's body, which the text tool's Backspace would leave behind,
// and characters that draw nothing.
TEST_P(StrokeFontTest, EveryCharacterStaysInsideItsWidthAndTheFontsBody) {
  constexpr int kX = 40;
  constexpr int kY = 100;
  const Body body = BodyOf(GetParam().font, g_.textheight("M"));
  for (int c = 32; c < 176; ++c) {
    const int w = g_.textwidth(Char(c));
    const auto ink = InkOf(Char(c), kX, kY);
    EXPECT_EQ(ink.empty(), c == ' ') << "character " << c;
    for (const auto& p : ink) {
      ASSERT_TRUE(p.x >= kX && p.x < kX + w && p.y >= kY + body.top && p.y <= kY + body.bottom)
          << "character " << c << " has pixel (" << p.x - kX << ", " << p.y - kY
          << ") outside its width " << w << " and the rows " << body.top << " to " << body.bottom;
    }
  }
}

// Catches a textheight that is not the capitals' height, which would make
// the text tool's letters smaller or larger than the rectangle marked for
// them and its lines overlap or drift apart: an M reaches from the text's
// top row down to row textheight, the baseline, which the other letters
// stand on.
TEST_P(StrokeFontTest, CapitalMSpansTheTextHeightFromTheTopToTheBaseline) {
  constexpr int kY = 100;
  const int h = g_.textheight("M");
  const auto rows = [&](std::string_view text) {
    const auto ink = InkOf(text, 40, kY);
    const auto [top, bottom] =
        std::minmax_element(ink.begin(), ink.end(), [](Pixel a, Pixel b) { return a.y < b.y; });
    return std::pair{top->y - kY, bottom->y - kY};
  };
  EXPECT_EQ(rows("M"), std::pair(0, h));
  for (const char* letters : {"HIKLMNTUVWXZ", "aceimnorsuvwxz"}) {
    EXPECT_EQ(rows(letters).second, h) << letters << " do not stand on the baseline";
  }
  EXPECT_LT(rows(Cp437("Ñ")).first, 0) << "the accent does not rise above the capitals";
  EXPECT_GT(rows("gjpqy").second, h) << "the descenders do not fall below the baseline";
}

// Accents at the sizes where letters are large enough to read; below
// about a fifth of the natural size an accent cannot keep off its letter.
using StrokeAccentTest = StrokeFontTest;

// Catches an accent drawn instead of the letter, or one that lands on
// the letter rather than above it (or, for the cedilla, below it).
TEST_P(StrokeAccentTest, AccentedLetterIsItsBaseLetterPlusAnAccentOffIt) {
  struct Accented {
    int byte;
    char base;
    bool below;
  };
  const Accented kLetters[] = {
      {128, 'C', true},  {129, 'u', false}, {130, 'e', false}, {131, 'a', false}, {132, 'a', false},
      {133, 'a', false}, {134, 'a', false}, {135, 'c', true},  {136, 'e', false}, {137, 'e', false},
      {138, 'e', false}, {142, 'A', false}, {143, 'A', false}, {144, 'E', false}, {147, 'o', false},
      {148, 'o', false}, {149, 'o', false}, {150, 'u', false}, {151, 'u', false}, {152, 'y', false},
      {153, 'O', false}, {154, 'U', false}, {160, 'a', false}, {162, 'o', false}, {163, 'u', false},
      {164, 'n', false}, {165, 'N', false},
  };
  for (const auto& letter : kLetters) {
    const auto base = InkOf(Char(letter.base), 20, 20);
    const auto accented = InkOf(Char(letter.byte), 20, 20);
    ASSERT_TRUE(Contains(accented, base)) << "character " << letter.byte;
    std::vector<Pixel> accent;
    std::set_difference(accented.begin(), accented.end(), base.begin(), base.end(),
                        std::back_inserter(accent));
    ASSERT_FALSE(accent.empty()) << "character " << letter.byte;
    const auto [top, bottom] =
        std::minmax_element(base.begin(), base.end(), [](Pixel a, Pixel b) { return a.y < b.y; });
    for (const auto& p : accent) {
      if (letter.below) {
        EXPECT_GE(p.y, bottom->y - 1) << "character " << letter.byte;
      } else {
        EXPECT_LT(p.y, top->y) << "character " << letter.byte;
      }
    }
  }
}

// The i loses its dot under an accent: the stem stays, the dot goes.
TEST_P(StrokeAccentTest, AccentedIKeepsTheStemAndDropsTheDot) {
  const auto x = InkOf("x", 20, 20);
  const int x_height_top =
      std::min_element(x.begin(), x.end(), [](Pixel a, Pixel b) { return a.y < b.y; })->y;
  const auto i = InkOf("i", 20, 20);
  std::vector<Pixel> stem;
  std::copy_if(i.begin(), i.end(), std::back_inserter(stem),
               [&](Pixel p) { return p.y >= x_height_top; });
  for (const int byte : {139, 140, 141, 161}) {
    const auto accented = InkOf(Char(byte), 20, 20);
    EXPECT_TRUE(Contains(accented, stem)) << "character " << byte;
    EXPECT_NE(accented, i) << "character " << byte;
  }
}

// Catches a string drawn with other advances than textwidth gives, which
// would put the text tool's caret and Backspace cells in the wrong place.
TEST_P(StrokeFontTest, TextIsItsCharactersSideBySideAtTheirWidths) {
  const std::string text = Cp437("¿Qué año, señor?");
  const auto whole = InkOf(text, 10, 40);
  ClearScreen();
  int x = 10;
  for (const char c : text) {
    g_.outtextxy(x, 40, std::string(1, c));
    x += g_.textwidth(std::string(1, c));
  }
  EXPECT_EQ(Ink(), whole);
  EXPECT_EQ(g_.textwidth(text), x - 10);
}

std::vector<FontSize> EveryFontAt(std::initializer_list<Size> sizes) {
  std::vector<FontSize> cases;
  for (const int font : kStrokeFonts) {
    for (const Size size : sizes) cases.push_back({font, size});
  }
  return cases;
}

std::string FontSizeName(const ::testing::TestParamInfo<FontSize>& info) {
  return "Font" + std::to_string(info.param.font) + "_" + std::to_string(info.param.size.mult_x) +
         "x" + std::to_string(info.param.size.mult_y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StrokeFontTest,
                         ::testing::ValuesIn(EveryFontAt({kNatural, Size{11, 9}, Size{4, 5},
                                                          Size{27, 31}, Size{2, 2}, Size{9, 25}})),
                         FontSizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, StrokeAccentTest,
                         ::testing::ValuesIn(EveryFontAt({kNatural, Size{11, 9}, Size{4, 5},
                                                          Size{27, 31}, Size{9, 25}})),
                         FontSizeName);

class StrokeScaleTest : public TextTest, public ::testing::WithParamInterface<int> {};

// Catches a user size applied to one axis only, to the wrong axis, or not
// in proportion.
TEST_P(StrokeScaleTest, UserSizeScalesWidthAndHeightInProportion) {
  const std::string text = Cp437("¿Qué año, señor?");
  g_.settextstyle(GetParam(), graphics::kHorizDir, 4);
  const int width = g_.textwidth(text);
  const int height = g_.textheight(text);
  struct Factor {
    int mult_x, div_x, mult_y, div_y;
  };
  for (const Factor f :
       {Factor{2, 1, 1, 1}, Factor{1, 1, 3, 1}, Factor{1, 2, 1, 2}, Factor{13, 10, 7, 10}}) {
    g_.setusercharsize(f.mult_x, f.div_x, f.mult_y, f.div_y);
    // Each character's width is rounded down by itself.
    const double wanted_width = static_cast<double>(width) * f.mult_x / f.div_x;
    EXPECT_LE(g_.textwidth(text), wanted_width);
    EXPECT_GT(g_.textwidth(text), wanted_width - static_cast<double>(text.size()));
    EXPECT_EQ(g_.textheight(text), height * f.mult_y / f.div_y);
  }
  // Size 8 is twice the natural size 4.
  g_.settextstyle(GetParam(), graphics::kHorizDir, 8);
  EXPECT_EQ(g_.textwidth(text), 2 * width);
  EXPECT_EQ(g_.textheight(text), 2 * height);
}

// Catches the line thickness of the drawing tools reaching the letters, or
// the letters leaving the thickness changed.
TEST_P(StrokeScaleTest, LettersUseAOnePixelPenAndLeaveTheThicknessAlone) {
  g_.settextstyle(GetParam(), graphics::kHorizDir, 4);
  const auto thin = InkOf("Hw", 10, 10);
  g_.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
  EXPECT_EQ(InkOf("Hw", 10, 10), thin);
  ClearScreen();
  g_.line(100, 100, 200, 100);
  EXPECT_EQ(PixelAt(150, 99), 15);
  EXPECT_EQ(PixelAt(150, 101), 15);
}

// The text tool's rectangle of no width gives a user size of 0: letters of
// no width, drawn as nothing.
TEST_P(StrokeScaleTest, UserSizeOfNoWidthDrawsNothing) {
  g_.settextstyle(GetParam(), graphics::kHorizDir, 4);
  g_.setusercharsize(0, 10, 9, 10);
  EXPECT_EQ(g_.textwidth("AB"), 0);
  EXPECT_GT(g_.textheight("AB"), 0);
  EXPECT_TRUE(InkOf("AB", 50, 50).empty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, StrokeScaleTest, ::testing::ValuesIn(kStrokeFonts),
                         [](const auto& info) { return "Font" + std::to_string(info.param); });

// Catches a division by zero later on, and a refused call that still
// changes the size.
TEST_F(TextTest, UserSizeWithANullDivisorIsRefused) {
  g_.settextstyle(graphics::kTriplexFont, graphics::kHorizDir, 4);
  const int width = g_.textwidth("M");
  g_.setusercharsize(3, 0, 1, 1);
  EXPECT_EQ(g_.graphresult(), graphics::kGrError);
  g_.setusercharsize(1, 1, 3, 0);
  EXPECT_EQ(g_.graphresult(), graphics::kGrError);
  EXPECT_EQ(g_.textwidth("M"), width);
}

TEST_F(TextTest, UnknownOrUnregisteredFontIsRefusedAndTheStyleStays) {
  g_.settextstyle(graphics::kSmallFont, graphics::kHorizDir, 4);
  const int width = g_.textwidth("M");
  g_.settextstyle(5, graphics::kHorizDir, 4);
  EXPECT_EQ(g_.graphresult(), graphics::kGrInvalidFont);
  EXPECT_EQ(g_.textwidth("M"), width);

  platform::OffscreenDisplay display;
  graphics::Graphics bare(*vga_, display);  // no font registered
  bare.settextstyle(graphics::kGothicFont, graphics::kHorizDir, 4);
  EXPECT_EQ(bare.graphresult(), graphics::kGrInvalidFont);
  EXPECT_EQ(bare.textheight("M"), 8);  // still the bitmap font
}

// Catches letters drawn past the canvas window's bottom edge.
TEST_F(TextTest, LettersAreClippedAtTheViewport) {
  g_.setviewport(0, 0, 639, 299, graphics::Clip::On);
  g_.settextstyle(graphics::kTriplexFont, graphics::kHorizDir, 4);
  const auto ink = InkOf("Wg", 100, 280);
  ASSERT_FALSE(ink.empty());
  for (const auto& p : ink) EXPECT_LE(p.y, 299);
}

}  // namespace
}  // namespace fonts_test
