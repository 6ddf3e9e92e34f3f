#pragma once

#include "pcx/byte_stream.h"
#include "pcx/outcome.h"
#include "pcx/palette.h"
#include "pcx/planes.h"

namespace picture_png {

// Writes the area of the planes as a whole PNG file: an indexed picture of
// four bits a pixel, width x2 - x1 + 1 and height y2 - y1 + 1, not
// interlaced, its PLTE the sixteen colours of `palette` with each 6-bit
// level written as the PCX header writes it (63 is 255, 21 is 85), so a
// load gives every level back. The area must lie inside the picture. The
// caller creates the file and closes it; kOk or kWriteError.
pcx::PcxOutcome PngSavePlanes(pcx::ByteSink& sink, const pcx::PcxConstPlanes& planes,
                              const pcx::PcxArea& area, const pcx::PcxPalette& palette);

}  // namespace picture_png
