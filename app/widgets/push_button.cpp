/*
 * Draws the outline and bevel, then leaves face and caption to PaintButtonFace, which can also run
 * alone because it takes position and caption from the stored button.
 */
#include "app/widgets/push_button.h"

#include "app/widgets/text.h"

namespace widgets {

void PlacePushButton(graphics::Graphics& g, PushButton& button, int x1, int y1, int x2, int y2,
                     int face_colour, int caption_colour, std::string_view caption) {
  SetRegion(button, x1, y1, x2, y2);
  button.caption = WidgetText(caption);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setcolor(0);
  g.rectangle(x1, y1, x2, y2);
  g.setcolor(15);
  // Each inner line stops one pixel short of its outer neighbour, so light and shadow meet
  // diagonally at the top right and bottom left corners.
  g.line(x1 + 1, y1 + 1, x2 - 2, y1 + 1);
  g.line(x1 + 1, y1 + 2, x2 - 3, y1 + 2);
  g.line(x1 + 1, y1 + 3, x1 + 1, y2 - 2);
  g.line(x1 + 2, y1 + 3, x1 + 2, y2 - 3);
  g.setcolor(8);
  g.line(x1 + 2, y2 - 2, x2 - 1, y2 - 2);
  g.line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  g.line(x2 - 2, y1 + 2, x2 - 2, y2 - 3);
  g.line(x2 - 1, y1 + 1, x2 - 1, y2 - 3);
  PaintButtonFace(g, button, face_colour, caption_colour);
}

void PaintButtonFace(graphics::Graphics& g, const PushButton& button, int face_colour,
                     int caption_colour) {
  g.setfillstyle(graphics::kSolidFill, face_colour);
  // The inset of 3 spares one pixel of outline and two of bevel.
  g.bar(button.x1 + 3, button.y1 + 3, button.x2 - 3, button.y2 - 3);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(caption_colour);
  g.outtextxy(button.x1 + 6, button.y1 + 6, button.caption);
}

}  // namespace widgets
