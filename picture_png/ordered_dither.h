#pragma once

#include <cstdint>
#include <vector>

#include "pcx/palette.h"
#include "picture_png/png_reader.h"

namespace picture_png {

// A PNG made into the picture's sixteen colours: one index 0..15 a pixel,
// row after row, and the palette to show them with.
struct PngIndexed {
  std::vector<std::uint8_t> indexes;
  pcx::PcxPalette palette{};
};

// A palette picture keeps its indexes exactly, and its colours, as 6-bit
// levels (the nearest, as a PCX header's bytes are read), take the first
// places of the screen's palette; the places it has no colour for keep the
// screen's. Any other picture keeps the screen's palette and each pixel
// becomes one of its colours by an ordered dither over an 8 x 8 Bayer
// matrix tied to the pixel's place in the file: a pixel's colour gets a
// plan of sixteen palette colours whose mean is as near to it as the
// palette allows (each next colour the nearest to what the plan still
// lacks), sorted from dark to light, and the matrix picks one, so the mean
// tone of an area stays the photograph's and a colour of the palette stays
// itself.
PngIndexed PngSixteenColours(const PngPicture& picture, const pcx::PcxPalette& screen);

}  // namespace picture_png
