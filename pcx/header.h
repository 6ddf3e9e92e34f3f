#pragma once

#include <array>
#include <cstdint>

#include "pcx/outcome.h"
#include "pcx/palette.h"
#include "pcx/reader.h"
#include "pcx/writer.h"

namespace pcx {

// The one kind of PCX file written and read: version 5, run-length
// encoded, four planes of one bit per pixel, the 16 colours in the header,
// at most 640 x 480 pixels. The header is 128 bytes, little-endian:
//
//   0 manufacturer 10         1 version 5        2 encoding 1
//   3 bits per pixel 1        4 Xmin, 6 Ymin     8 Xmax, 10 Ymax (signed)
//  12, 14 resolution          16 palette: 16 x red, green, blue (48 bytes)
//  64 reserved                65 number of planes 4
//  66 bytes per line of each plane              68 palette type 1
//  70 58 bytes of filler
//
// Then, for each row from the top, planes 0, 1, 2, 3 each as one encoded
// line of bytes-per-line bytes (plane k holds bit k of the colour index,
// bit 7 of a byte the leftmost pixel), to the end of the file.
inline constexpr int kPcxHeaderBytes = 128;
inline constexpr int kPcxMaxWidth = 640;
inline constexpr int kPcxMaxHeight = 480;
inline constexpr int kPcxPlanes = 4;

struct PcxHeader {
  std::uint8_t manufacturer = 10;
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
  std::uint8_t bits_per_pixel = 1;
  std::int16_t x_min = 0;
  std::int16_t y_min = 0;
  std::int16_t x_max = 0;
  std::int16_t y_max = 0;
  std::uint16_t horizontal_resolution = 0;
  std::uint16_t vertical_resolution = 0;
  std::array<std::uint8_t, 48> palette{};  // as in the file
  std::uint8_t reserved = 0;
  std::uint8_t planes = kPcxPlanes;
  std::uint16_t bytes_per_line = 0;
  std::uint16_t palette_type = 1;

  // Xmin and Ymin are never looked at: a file is Xmax + 1 pixels wide.
  int Width() const { return x_max + 1; }
  int Height() const { return y_max + 1; }
};

// The header this codec writes for a picture of width x height pixels with
// `bytes_per_line` bytes in each plane's line.
PcxHeader PcxMakeHeader(int width, int height, int bytes_per_line, const PcxPalette& palette);

// The bytes each plane's line needs to hold `width` pixels.
constexpr int PcxLineBytesFor(int width) {
  return (width + 7) / 8;
}

// Writes the 128 bytes with PcxPutByte.
void PcxWriteHeader(PcxWriter& writer, const PcxHeader& header);

// What is wrong with a header, the first fault in file order. Faults that a
// read of the header finds come first; the rest are the reader's checks.
enum class PcxHeaderFault : std::uint8_t {
  kNone,
  kReadError,     // the file could not be read
  kEndsInHeader,  // fewer than 128 bytes in the file
  kSignature,     // manufacturer, version, encoding or bits per pixel
  kSize,          // Xmax outside 0..639 or Ymax outside 0..479
  kPlanes,        // number of planes other than 4
  // Bytes per line fewer than the width needs: such a file's lines cannot
  // hold its pixels, and its rows would be decoded out of step.
  kBytesPerLine,
};

struct PcxHeaderRead {
  PcxHeader header;
  PcxHeaderFault fault = PcxHeaderFault::kNone;
};

// Reads the 128 header bytes with PcxGetByte and checks them.
PcxHeaderRead PcxReadHeader(PcxReader& reader);

// The reader's checks on a header already read, in file order.
PcxHeaderFault PcxCheckHeader(const PcxHeader& header);

// A refused header is a wrong format, except a file that could not be read.
PcxOutcome PcxOutcomeOf(PcxHeaderFault fault);

// The header's palette as 6-bit levels, rounded to the nearest.
inline PcxPalette PcxHeaderPalette(const PcxHeader& header) {
  return PcxPaletteFromBytes(header.palette);
}

}  // namespace pcx
