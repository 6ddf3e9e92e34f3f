// Text: the 8 x 8 bitmap font and the four stroked fonts, drawn with the
// library's own pixels and lines, so that the viewport clips letters as it
// clips everything else. Bitmap letters are points and so always copied;
// strokes follow the write mode as lines do.

#include <algorithm>
#include <cstdint>

#include "graphics/fonts/bitmap_font.h"
#include "graphics/fonts/stroke_font.h"
#include "graphics/graphics.h"

namespace graphics {
namespace {

constexpr int kLargestSize = 10;
// Stroked fonts are drawn one unit to the pixel at size 4; size n scales
// them by n / 4.
constexpr int kNaturalStrokeSize = 4;

// A stroked font's scale per axis: units times mult, divided by div.
struct StrokeScale {
  std::int64_t mult_x = 1;
  std::int64_t div_x = 1;
  std::int64_t mult_y = 1;
  std::int64_t div_y = 1;

  int Width(int units) const { return static_cast<int>(units * mult_x / div_x); }
  int Height(int units) const { return static_cast<int>(units * mult_y / div_y); }
};

StrokeScale ScaleOf(int size, int mult_x, int div_x, int mult_y, int div_y) {
  if (size == kUserCharSize) return {mult_x, div_x, mult_y, div_y};
  return {size, kNaturalStrokeSize, size, kNaturalStrokeSize};
}

// The bitmap font has whole sizes only; the user size leaves it at size 1.
int BitmapScale(int size) {
  return size == kUserCharSize ? 1 : size;
}

// A column of a glyph in pixels from the left of its cell: rounded to the
// nearest pixel and kept inside the cell, whose width is rounded down, so
// that a letter never reaches into its neighbour's cell.
int ScaledColumn(std::int16_t sub_units, std::int64_t mult, std::int64_t div, int width) {
  const std::int64_t denominator = 2 * div * fonts::kSubUnits;
  const std::int64_t rounded = (2 * sub_units * mult + div * fonts::kSubUnits) / denominator;
  return static_cast<int>(std::min<std::int64_t>(rounded, width - 1));
}

const fonts::StrokeGlyph& GlyphOf(const fonts::StrokeFont& font, char c) {
  return font.glyphs[static_cast<unsigned char>(c)];
}

void DrawBitmapText(Graphics& graphics, int x, int y, std::string_view text, int scale) {
  const int cell = fonts::kBitmapGlyphSize * scale;
  const int colour = graphics.getcolor();
  for (const char c : text) {
    const fonts::BitmapGlyph& glyph = fonts::kBitmapFont[static_cast<unsigned char>(c)];
    for (int row = 0; row < cell; ++row) {
      const std::uint8_t bits = glyph[row / scale];
      if (bits == 0) continue;
      for (int column = 0; column < cell; ++column) {
        if (bits & (0x80 >> (column / scale))) graphics.putpixel(x + column, y + row, colour);
      }
    }
    x += cell;
  }
}

void DrawStrokeGlyph(Graphics& graphics, int x, int y, const fonts::StrokeFont& font,
                     const fonts::StrokeGlyph& glyph, const StrokeScale& scale, int width,
                     int cap_pixels) {
  const fonts::StrokePoint* points = font.points + glyph.first_point;
  bool pen_down = false;
  int last_x = 0;
  int last_y = 0;
  for (int i = 0; i < glyph.point_count; ++i) {
    if (points[i].x == fonts::kPenUp) {
      pen_down = false;
      continue;
    }
    const int px = x + ScaledColumn(points[i].x, scale.mult_x, scale.div_x, width);
    const int py = y + fonts::RowPixels(font, points[i].y, cap_pixels);
    if (pen_down) {
      graphics.line(last_x, last_y, px, py);
    } else if (i + 1 == glyph.point_count || points[i + 1].x == fonts::kPenUp) {
      graphics.line(px, py, px, py);  // a stroke of one point is a dot
    }
    pen_down = true;
    last_x = px;
    last_y = py;
  }
}

void DrawStrokeText(Graphics& graphics, int x, int y, std::string_view text,
                    const fonts::StrokeFont& font, const StrokeScale& scale) {
  const int cap_pixels = scale.Height(font.height);
  for (const char c : text) {
    const fonts::StrokeGlyph& glyph = GlyphOf(font, c);
    const int width = scale.Width(glyph.advance);
    // A cell of no width or height holds nothing.
    if (width > 0 && cap_pixels > 0) {
      DrawStrokeGlyph(graphics, x, y, font, glyph, scale, width, cap_pixels);
    }
    x += width;
  }
}

}  // namespace

void Graphics::settextstyle(int font, int direction, int size) {
  // A stroked font must have been registered: none is ever read from disk.
  if (font < kDefaultFont || font > kGothicFont ||
      (font != kDefaultFont && (registered_fonts_ & (1u << font)) == 0)) {
    result_ = kGrInvalidFont;
    return;
  }
  // Only horizontal text is drawn; a size below 0 means nothing.
  if (direction != kHorizDir || size < kUserCharSize) {
    result_ = kGrError;
    return;
  }
  text_.font = font;
  text_.direction = direction;
  text_.size = std::min(size, kLargestSize);
}

void Graphics::setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
  // A divisor of zero or a negative factor means no size at all: refused
  // rather than dividing by zero later.
  if (mult_x < 0 || mult_y < 0 || div_x <= 0 || div_y <= 0) {
    result_ = kGrError;
    return;
  }
  text_.mult_x = mult_x;
  text_.div_x = div_x;
  text_.mult_y = mult_y;
  text_.div_y = div_y;
  text_.size = kUserCharSize;
}

int Graphics::textwidth(std::string_view text) const {
  const fonts::StrokeFont* font = fonts::StrokeFontNumber(text_.font);
  if (font == nullptr) {
    return static_cast<int>(text.size()) * fonts::kBitmapGlyphSize * BitmapScale(text_.size);
  }
  const StrokeScale scale =
      ScaleOf(text_.size, text_.mult_x, text_.div_x, text_.mult_y, text_.div_y);
  int width = 0;
  for (const char c : text) width += scale.Width(GlyphOf(*font, c).advance);
  return width;
}

// A stroked font's text is as high as its capitals, whatever the text: the
// height a line takes, not counting accents above it or descenders below.
int Graphics::textheight(std::string_view /*text*/) const {
  const fonts::StrokeFont* font = fonts::StrokeFontNumber(text_.font);
  if (font == nullptr) return fonts::kBitmapGlyphSize * BitmapScale(text_.size);
  return ScaleOf(text_.size, text_.mult_x, text_.div_x, text_.mult_y, text_.div_y)
      .Height(font->height);
}

void Graphics::outtextxy(int x, int y, std::string_view text) {
  // Letters are drawn with a one-pixel pen whatever the line thickness.
  const int saved_thickness = thickness_;
  thickness_ = kNormWidth;
  const fonts::StrokeFont* font = fonts::StrokeFontNumber(text_.font);
  if (font == nullptr) {
    DrawBitmapText(*this, x, y, text, BitmapScale(text_.size));
  } else {
    DrawStrokeText(*this, x, y, text, *font,
                   ScaleOf(text_.size, text_.mult_x, text_.div_x, text_.mult_y, text_.div_y));
  }
  thickness_ = saved_thickness;
}

}  // namespace graphics
