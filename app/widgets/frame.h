#pragma once

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// A framed box: a black line, a two-pixel band in the frame colour, a black
// line, and the inside filled in the fill colour. Leaves solid fill in the
// fill colour, solid thin lines and write mode COPY set.
void DrawFrame(graphics::Graphics& g, int x1, int y1, int x2, int y2, int fill_colour,
               int frame_colour);

// A framed panel, such as the control panel: what it covers is not kept.
void OpenPanel(graphics::Graphics& g, Region& panel, int x1, int y1, int x2, int y2,
               int fill_colour, int frame_colour);

}  // namespace widgets
