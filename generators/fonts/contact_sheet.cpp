// Draws all five fonts with the graphics library onto a VGA screen and
// writes it as a PNG file: the bitmap font's characters 32..255 with the
// program's dialog texts, and each stroked font's characters 32..175 at
// under half size with a Spanish sample at its natural size, double-struck as
// the text tool draws it.
//
//   font_contact_sheet <output.png>

#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "generators/png/vga_picture.h"
#include "graphics/fonts/stroke_font.h"
#include "graphics/graphics.h"
#include "platform/cp437.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"

namespace {

using platform::OffscreenDisplay;

constexpr int kPaper = 15;
constexpr int kInk = 0;
constexpr int kLabel = 1;
constexpr int kRule = 7;

// If the conversion yields nothing, the whole text becomes a single "?".
std::string Cp437(std::string_view utf8) {
  return platform::Utf8ToCp437(utf8).value_or("?");
}

// The counter is an int, so a last of 255 ends the loop, where a char counter would wrap and never
// pass it.
std::string Characters(int first, int last) {
  std::string text;
  for (int c = first; c <= last; ++c) text += static_cast<char>(c);
  return text;
}

// Takes the top row of the section and returns the top row of the next. The 224 characters fill 7
// rows of 32, which is where the 7 * 10 of the result comes from: a start at 2 puts the grid at 14
// and returns 86.
int DrawBitmapSection(graphics::Graphics& g, int y) {
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(kLabel);
  g.outtextxy(4, y, "0 - 8 x 8, caracteres 32..255");
  y += 12;
  g.setcolor(kInk);
  constexpr int kPerRow = 32;
  for (int c = 32; c < 256; ++c) {
    const int i = c - 32;
    // Character 65 has i = 33, so it lands in column 1 of row 1, at x = 14 and y + 10.
    g.outtextxy(4 + (i % kPerRow) * 10, y + (i / kPerRow) * 10, Characters(c, c));
  }
  const char* dialog[] = {"¿DESEA GRABAR EL DIBUJO?", "Ratón no presente",
                          "FICHERO EXISTENTE. ¿REESCRIBO?", "Año, señor, pingüino, ¡Olé!"};
  int line = 0;
  for (const char* text : dialog) g.outtextxy(352, y + 6 + 14 * line++, Cp437(text));
  return y + 7 * 10 + 2;
}

// Like the bitmap section, returns the row where the next one may start. Inside, y first marks the
// top of the section and then, once "above" is added, the row the text is placed on.
int DrawStrokeSection(graphics::Graphics& g, int font, const char* label, int y) {
  g.setcolor(kRule);
  g.line(0, y, 639, y);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(kLabel);
  g.outtextxy(4, y + 3, label);
  y += 12;

  g.setcolor(kInk);
  g.settextstyle(font, graphics::kHorizDir, 4);
  g.setusercharsize(9, 20, 9, 20);
  // textheight is the capitals' height; accents rise above it and
  // descenders fall below, so a row holds the font's whole reach.
  const graphics::fonts::StrokeFont& face = *graphics::fonts::StrokeFontNumber(font);
  // Gives the distances above and below the text's row for one capital height. The first is
  // negated so that both can be added to y.
  auto reach = [&face](int cap_pixels) {
    return std::pair{-graphics::fonts::RowPixels(face, 4 * face.top, cap_pixels),
                     graphics::fonts::RowPixels(face, 4 * face.bottom, cap_pixels) + 1};
  };
  auto [above, below] = reach(g.textheight("M"));
  int x = 4;
  y += above;
  for (int c = 32; c < 176; ++c) {
    const int width = g.textwidth(Characters(c, c));
    // The test comes before the drawing, so a character that would pass column 636 opens a new row
    // instead of being cut.
    if (x + width > 636) {
      x = 4;
      y += above + below;
    }
    g.outtextxy(x, y, Characters(c, c));
    x += width + 3;
  }
  y += below;

  // Selecting size 4 again replaces the 9/20 scale, so the reach has to be measured anew for the
  // sample.
  g.settextstyle(font, graphics::kHorizDir, 4);
  std::tie(above, below) = reach(g.textheight("M"));
  y += above;
  const std::string sample = Cp437("¿Qué año, señor? ¡Olé! Ñandú");
  g.outtextxy(4, y, sample);
  g.outtextxy(5, y, sample);
  return y + below;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  platform::Vga vga;
  OffscreenDisplay display;
  graphics::Graphics g(vga, display);
  g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  for (const auto font : {graphics::kTriplexFont, graphics::kSmallFont, graphics::kSansSerifFont,
                          graphics::kGothicFont}) {
    g.registerbgifont(font);
  }
  int driver = graphics::kVga;
  int mode = graphics::kVgaHi;
  g.initgraph(driver, mode, "");
  if (g.graphresult() != graphics::kGrOk) {
    std::fprintf(stderr, "%s: the graphics mode did not start\n", argv[0]);
    return 1;
  }

  g.setfillstyle(graphics::kSolidFill, kPaper);
  g.bar(0, 0, 639, 479);
  // Each section starts where the one before it ended, so a change in one section's height moves
  // those below it.
  int y = DrawBitmapSection(g, 2);
  y = DrawStrokeSection(g, graphics::kTriplexFont, "1 - TRIP (Hershey rowmant)", y);
  y = DrawStrokeSection(g, graphics::kSmallFont, "2 - LITT (Hershey rowmans)", y);
  y = DrawStrokeSection(g, graphics::kSansSerifFont, "3 - SANS (Hershey futuram)", y);
  DrawStrokeSection(g, graphics::kGothicFont, "4 - GOTH (Hershey gothiceng)", y);

  if (!png::WriteScreenPng(argv[1], vga)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
