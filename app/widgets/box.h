#pragma once

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// A plain box: a black outline filled with its colour.
struct Box : Region {
  Int16 colour = 0;
};

// Stores region and colour and draws the box.
void PlaceBox(graphics::Graphics& g, Box& box, int x1, int y1, int x2, int y2, int colour);

}  // namespace widgets
