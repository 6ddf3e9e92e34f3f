#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/outcome.h"
#include "pcx/palette.h"
#include "pcx/reader.h"

namespace pcx {

// A 640 x 480 picture in four planes, the layout of video memory and of the
// picture store: 80 bytes a row, bit 7 the leftmost pixel, plane k holding
// bit k of the colour index.
inline constexpr int kPcxRowBytes = 80;
inline constexpr std::size_t kPcxPlaneBytes = kPcxRowBytes * kPcxMaxHeight;  // 38400

using PcxPlane = std::span<std::uint8_t, kPcxPlaneBytes>;
using PcxConstPlane = std::span<const std::uint8_t, kPcxPlaneBytes>;
using PcxPlanes = std::array<PcxPlane, kPcxPlanes>;
using PcxConstPlanes = std::array<PcxConstPlane, kPcxPlanes>;

// A rectangle of picture pixels, all edges inclusive, x1 <= x2, y1 <= y2.
struct PcxArea {
  int x1 = 0;
  int y1 = 0;
  int x2 = kPcxMaxWidth - 1;
  int y2 = kPcxMaxHeight - 1;
};

// Writes the whole file of the area: the header (Xmax = x2 - x1, Ymax =
// y2 - y1, the palette converted) and, row by row, the four planes' lines.
// Each line holds (width + 7) / 8 bytes, so every pixel of the area is in
// the file. An area whose left edge is not on a byte boundary is shifted
// to the left so that the file's first pixel is x1; bits of a last byte
// beyond the width carry the picture's pixels right of x2 (or 0 at the
// right edge). The area must lie inside the picture. The caller creates the
// file and closes it; kOk or kWriteError.
PcxOutcome PcxSavePlanes(ByteSink& sink, const PcxConstPlanes& planes, const PcxArea& area,
                         const PcxPalette& palette);

// Decodes the pixel data of a file whose header `header` has been read and
// accepted, into the planes with its top-left corner at (x1, y1); x1 is a
// multiple of 8 (the placement snaps to bytes; other values are taken down
// to one). Each line is decoded into its own row from byte column x1 / 8:
// bytes of a line beyond the width, as an even bytes per line gives, set
// the pixels to the right of the picture, and nothing passes the right
// edge of the row or the bottom of the planes. kOk, kDataShort when the
// file ended before the last line (the rows before it are in place), or
// kReadError.
PcxOutcome PcxLoadPlanes(PcxReader& reader, const PcxHeader& header, const PcxPlanes& planes,
                         int x1, int y1);

}  // namespace pcx
