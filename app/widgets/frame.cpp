#include "app/widgets/frame.h"

namespace widgets {

void DrawFrame(graphics::Graphics& g, int x1, int y1, int x2, int y2, int fill_colour,
               int frame_colour) {
  g.setfillstyle(graphics::kSolidFill, fill_colour);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setwritemode(graphics::WriteMode::Copy);
  // A ring whose inset turns the rectangle inside out is left out, so that
  // a small frame never draws beyond its own rectangle.
  auto ring = [&](int inset, int colour) {
    if (x1 + inset > x2 - inset || y1 + inset > y2 - inset) return;
    g.setcolor(colour);
    g.rectangle(x1 + inset, y1 + inset, x2 - inset, y2 - inset);
  };
  ring(0, 0);
  ring(3, 0);
  ring(1, frame_colour);
  ring(2, frame_colour);
  if (x1 + 4 <= x2 - 4 && y1 + 4 <= y2 - 4) g.bar(x1 + 4, y1 + 4, x2 - 4, y2 - 4);
}

void OpenPanel(graphics::Graphics& g, Region& panel, int x1, int y1, int x2, int y2,
               int fill_colour, int frame_colour) {
  SetRegion(panel, x1, y1, x2, y2);
  DrawFrame(g, x1, y1, x2, y2, fill_colour, frame_colour);
}

}  // namespace widgets
