#pragma once

#include <cstdint>

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// The size of the region of an icon button; its 29 x 29 icon sits one pixel
// inside, and its black outline lies one pixel beyond the right and bottom
// edges of the region.
inline constexpr int kIconButtonSize = 30;

// The region becomes (x, y)-(x + 29, y + 29); the image, in the getimage
// layout, is put at (x + 1, y + 1) with COPY, then the outline
// (x, y)-(x + 30, y + 30) is drawn in black. A missing image leaves the
// inside as it was.
void PlaceIconButton(graphics::Graphics& g, Region& region, int x, int y,
                     std::span<const std::uint8_t> image);

}  // namespace widgets
