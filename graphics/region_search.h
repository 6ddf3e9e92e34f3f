#pragma once

#include <vector>

#include "graphics/raster.h"
#include "platform/vga.h"

namespace graphics {

// Screen rectangle, edges inclusive, that bounds a region search.
struct SearchBounds {
  int left = 0;
  int top = 0;
  int right = platform::kScreenWidth - 1;
  int bottom = platform::kScreenHeight - 1;
};

// The region of a flood fill: the pixels 4-connected to the seed (screen
// coordinates) that lie inside `bounds` and are not of the border colour,
// as disjoint spans in screen coordinates. Empty when the seed is outside or
// on the border colour. It only reads video memory: what is painted over the
// region afterwards can never change what the search finds.
std::vector<Span> SearchRegion(const platform::Vga& vga, SearchBounds bounds, int seed_x,
                               int seed_y, int border);

}  // namespace graphics
