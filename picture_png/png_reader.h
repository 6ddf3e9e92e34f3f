#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/outcome.h"

namespace picture_png {

// The eight bytes every PNG file starts with.
inline constexpr std::size_t kPngSignatureBytes = 8;
// Whether bytes start as a PNG file does: the first eight are its signature.
bool PngHasSignature(std::span<const std::uint8_t> first_bytes);

// A colour of a PNG: 8 bits a channel.
struct PngRgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PngRgb&, const PngRgb&) = default;
};

// How a PNG's pixels came: palette indexes of a palette of at most sixteen
// colours, or colours (truecolour, grey, a larger palette, any of them
// with the alpha dropped).
enum class PngPixels : std::uint8_t { kIndexes, kColours };

// A PNG as read, at most 640 x 480 pixels, row after row from the top:
// one byte a pixel, each below colours.size(), for kIndexes; red, green,
// blue a pixel for kColours.
struct PngPicture {
  int width = 0;
  int height = 0;
  PngPixels kind = PngPixels::kIndexes;
  std::vector<PngRgb> colours;  // kIndexes only: the PLTE, 1..16 colours
  std::vector<std::uint8_t> pixels;
};

struct PngRead {
  pcx::PcxOutcome outcome = pcx::PcxOutcome::kFormatWrong;
  PngPicture picture;  // only with kOk
};

// Reads a whole PNG file from its first byte, through libpng with its
// limits set: at most 640 x 480 pixels, no ancillary chunk kept (text,
// colour profiles, transparency and the rest are skipped unread by
// libpng's inflater), chunk allocations and the count of cached chunks
// bounded. Interlaced files are read too. kOk; kFormatWrong for anything
// that is not such a picture (not a PNG, larger, zero-sized, cut short, a
// bad CRC in a critical chunk, a palette index with no colour); kReadError
// when the source failed. Nothing is read past the IEND chunk.
PngRead PngReadPicture(pcx::ByteSource& source);

}  // namespace picture_png
