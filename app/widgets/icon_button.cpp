/*
 * Sets a button's clickable region and paints its icon and border.
 */
#include "app/widgets/icon_button.h"

namespace widgets {

void PlaceIconButton(graphics::Graphics& g, Region& region, int x, int y,
                     std::span<const std::uint8_t> image) {
  SetRegion(region, x, y, x + kIconButtonSize - 1, y + kIconButtonSize - 1);
  if (!image.empty()) g.putimage(x + 1, y + 1, image, graphics::PutOp::Copy);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setcolor(0);
  g.setwritemode(graphics::WriteMode::Copy);
  // With lines at x and x + 30, columns x + 1 to x + 29 remain for the icon.
  g.rectangle(x, y, x + kIconButtonSize, y + kIconButtonSize);
}

}  // namespace widgets
