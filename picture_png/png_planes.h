#pragma once

#include <cstdint>
#include <span>

#include "pcx/planes.h"

namespace picture_png {

// Row `y` of the area as the PNG's row of four-bit pixels: two a byte, the
// left one in the high half; an odd width leaves the last low half 0.
// `row` holds at least (width + 1) / 2 bytes.
void PngPackRow(const pcx::PcxConstPlanes& planes, const pcx::PcxArea& area, int y,
                std::span<std::uint8_t> row);

// Puts width x height palette indexes (one byte a pixel, 0..15, row after
// row) into the planes with the top-left pixel at (x1, y1). Pixels that
// would fall outside the 640 x 480 picture are dropped; every other pixel
// of the planes keeps its colour.
void PngPutIndexes(std::span<const std::uint8_t> indexes, int width, int height,
                   const pcx::PcxPlanes& planes, int x1, int y1);

}  // namespace picture_png
