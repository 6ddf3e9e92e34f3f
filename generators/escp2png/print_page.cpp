// docs/print_page.png: a picture as the painter's large upright layout
// prints it. The picture is light drawing on the black canvas, printed
// with polarity 0, so it comes out dark on white paper; the sixteen bars
// show the sixteen densities of the dither. The large layout is the one
// that keeps them apart: each pixel is 3 or 4 dot columns and 1/72 inch,
// so a blank pixel leaves paper between the needle prints. In the small
// layouts (120 dots an inch across, rows 1/144 inch apart) the needle
// prints of the eight steps with the most dots run together into the same
// solid black, as they do on paper.
#include <cstdio>
#include <string>

#include "generators/escp2png/page_png.h"
#include "graphics/graphics.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"
#include "print/layouts.h"
#include "print/page_render.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"

namespace {

void DrawPicture(graphics::Graphics& g) {
  g.setfillstyle(graphics::kSolidFill, 0);
  g.bar(0, 0, 639, 479);
  // The colours by grey level, from white (every dot with polarity 0) to
  // black (none).
  constexpr int kByLightness[16] = {15, 14, 11, 10, 7, 13, 12, 3, 9, 6, 2, 8, 5, 4, 1, 0};
  for (int k = 0; k < 16; ++k) {
    g.setfillstyle(graphics::kSolidFill, kByLightness[k]);
    g.bar(20 + 38 * k, 380, 20 + 38 * k + 33, 460);
  }
  g.setcolor(15);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
  g.rectangle(10, 10, 629, 469);
  g.setfillstyle(graphics::kSolidFill, 7);
  g.fillellipse(150, 170, 110, 110);
  g.setfillstyle(graphics::kSolidFill, 14);
  g.fillellipse(150, 170, 50, 50);
  g.setcolor(15);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  for (int k = 0; k < 24; ++k) g.line(300, 60 + 12 * k, 610, 40 + 14 * k);
  g.settextstyle(graphics::kTriplexFont, graphics::kHorizDir, 4);
  g.outtextxy(300, 20, "PINTAVELOZ");
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.outtextxy(300, 360, "16 grises, del blanco al negro");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  platform::Vga vga;
  platform::OffscreenDisplay display;
  graphics::Graphics g(vga, display);
  g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  g.registerbgifont(graphics::kTriplexFont);
  int driver = graphics::kVga;
  int mode = graphics::kVgaHi;
  g.initgraph(driver, mode, "");
  if (g.graphresult() != graphics::kGrOk) {
    std::fprintf(stderr, "%s: the graphics mode did not start\n", argv[0]);
    return 1;
  }
  DrawPicture(g);

  const print::ScreenDots dots(vga, 0);
  print::PrintStream out;
  print::PrintLargeUpright(dots, print::PrintArea{}, out);
  const platform::PageImage page = print::RenderPage(print::ReadEscp(out.Bytes()));
  if (!escp::WritePagePng(argv[1], page)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
