#pragma once

#include <cstdint>
#include <vector>

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// A framed window that puts back what it covered when it closes. The
// covered screen is kept in getimage images, top to bottom; one image holds
// less than 64 KiB, so a tall or wide popup keeps it in several strips.
struct Popup : Region {
  struct Strip {
    Int16 top = 0;
    std::vector<std::uint8_t> image;
  };
  std::vector<Strip> saved;
};

// Saves the rectangle's screen, then draws the framed box over it. Popups
// are opened with the full-screen viewport and the pointer hidden; only the
// part of the rectangle that lies on the screen is kept, since nothing else
// can be put back.
void OpenPopup(graphics::Graphics& g, Popup& popup, int x1, int y1, int x2, int y2, int fill_colour,
               int frame_colour);

// Puts back the saved screen with COPY and frees it. Closing a popup that
// holds nothing (already closed) draws nothing.
void ClosePopup(graphics::Graphics& g, Popup& popup);

}  // namespace widgets
