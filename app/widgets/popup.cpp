/*
 * Keeps a copy of the screen under a box so the box can vanish again. Opening clips the rectangle
 * to the screen and saves it as strips before the frame is drawn over it; closing paints the
 * strips back and empties the list.
 */
#include "app/widgets/popup.h"

#include <algorithm>

#include "app/widgets/frame.h"

namespace widgets {

void OpenPopup(graphics::Graphics& g, Popup& popup, int x1, int y1, int x2, int y2, int fill_colour,
               int frame_colour) {
  SetRegion(popup, x1, y1, x2, y2);
  popup.saved.clear();
  const int left = std::max(x1, 0);
  const int right = std::min(x2, platform::kScreenWidth - 1);
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, platform::kScreenHeight - 1);
  if (left <= right) {
    // imagesize answers 0 for an image of 64 KiB or more: such a rectangle
    // is cut into strips of as many rows as one image can hold.
    int strip_rows = bottom - top + 1;
    // Halving rounds up, so 5 rows become 3, 2, then 1, and the step of the loop below never
    // reaches zero.
    while (strip_rows > 1 && g.imagesize(left, top, right, top + strip_rows - 1) == 0) {
      strip_rows = (strip_rows + 1) / 2;
    }
    for (int row = top; row <= bottom; row += strip_rows) {
      const int last = std::min(row + strip_rows - 1, bottom);
      const unsigned bytes = g.imagesize(left, row, right, last);
      if (bytes == 0) break;
      Popup::Strip strip;
      strip.top = static_cast<Int16>(row);
      strip.image.resize(bytes);
      g.getimage(left, row, right, last, strip.image.data());
      popup.saved.push_back(std::move(strip));
    }
  }
  DrawFrame(g, x1, y1, x2, y2, fill_colour, frame_colour);
}

void ClosePopup(graphics::Graphics& g, Popup& popup) {
  // A strip records only its top row, so the left edge is clamped again just as when it was saved.
  const int left = std::max<int>(popup.x1, 0);
  for (const Popup::Strip& strip : popup.saved) {
    g.putimage(left, strip.top, strip.image, graphics::PutOp::Copy);
  }
  popup.saved.clear();
  popup.saved.shrink_to_fit();
}

}  // namespace widgets
