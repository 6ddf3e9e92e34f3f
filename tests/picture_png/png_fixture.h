#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pcx/palette.h"
#include "pcx/planes.h"
#include "picture_png/png_reader.h"
#include "tests/pcx/pcx_fixture.h"

namespace png_testing {

using pcx_testing::Bytes;
using pcx_testing::Picture;

// The file PngSavePlanes writes for the area.
Bytes SavePng(const Picture& picture, const pcx::PcxArea& area, const pcx::PcxPalette& palette);
picture_png::PngRead ReadPng(const Bytes& file);

// One chunk: length, type, data and its CRC.
Bytes Chunk(const std::string& type, const Bytes& data);
// The IHDR chunk's 13 bytes.
Bytes Ihdr(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type,
           int interlace = 0);
// A file of the signature and these chunks, in order.
Bytes PngOf(const std::vector<Bytes>& chunks);
// The chunks of a file, each whole (length to CRC), after the signature.
std::vector<Bytes> ChunksOf(const Bytes& file);

// A file written by libpng itself from 8-bit samples, one row after the
// other, for the kinds of PNG we do not write: grey, truecolour, alpha, 16
// bits (the samples are then widened), large palettes, interlaced.
struct LibpngImage {
  int width = 1;
  int height = 1;
  int colour_type = 0;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<pcx_testing::Bytes> palette;  // red, green, blue each
  Bytes samples;                            // width x height x channels, 8 bits each
};
Bytes WriteWithLibpng(const LibpngImage& image);

// A command's standard output, its exit status in `status`.
Bytes CommandOutput(const std::string& command, int& status);

}  // namespace png_testing
