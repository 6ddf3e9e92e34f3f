/*
 * Records a box's region and colour, then paints it, setting the drawing state it needs itself.
 */
#include "app/widgets/box.h"

namespace widgets {

void PlaceBox(graphics::Graphics& g, Box& box, int x1, int y1, int x2, int y2, int colour) {
  SetRegion(box, x1, y1, x2, y2);
  box.colour = static_cast<Int16>(colour);
  g.setcolor(0);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setwritemode(graphics::WriteMode::Copy);
  g.rectangle(x1, y1, x2, y2);
  g.setfillstyle(graphics::kSolidFill, colour);
  // The fill stays inside the outline: for x1 = 10 and x2 = 20 it covers columns 11 to 19.
  g.bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

}  // namespace widgets
