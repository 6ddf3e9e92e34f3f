/*
 * Encodes a page as a two-colour PNG in memory, then splices in a hand-built pHYs chunk that
 * carries the resolution. Without libpng a stub takes its place and gives none for every page,
 * which callers can use to find out whether PNG works at all.
 */
#include "platform/printer/page_png.h"

#include <cstddef>

#ifdef PINTAVELOZ_HAVE_LIBPNG
#include <png.h>
#include <zlib.h>
#endif

namespace platform {

#ifdef PINTAVELOZ_HAVE_LIBPNG
namespace {

constexpr std::size_t kSignatureBytes = 8;
// 25 bytes, so with the signature the IHDR chunk ends at offset 33.
constexpr std::size_t kHeaderChunkBytes = 4 + 4 + 13 + 4;  // length, type, IHDR, CRC

// PNG stores its integers with the high byte first.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// The pHYs chunk: pixels per metre both ways.
std::vector<std::uint8_t> ResolutionChunk(int pixels_per_inch) {
  // Rounded to the nearest: 240 per inch is 9448.8 per metre, stored as 9449.
  const auto per_metre = static_cast<std::uint32_t>(pixels_per_inch * 10000.0 / 254.0 + 0.5);
  std::vector<std::uint8_t> chunk;
  // The length counts the data alone: two words of 4 bytes and the unit byte.
  PutWord(chunk, 9);
  for (const char c : {'p', 'H', 'Y', 's'}) chunk.push_back(static_cast<std::uint8_t>(c));
  PutWord(chunk, per_metre);
  PutWord(chunk, per_metre);
  chunk.push_back(1);  // the unit is the metre
  // The CRC covers the type and the data but not the length, hence the skip of 4 bytes.
  const uLong crc = crc32(crc32(0, nullptr, 0), chunk.data() + 4, 4 + 9);
  PutWord(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PagePng(const PageImage& page) {
  // libpng reads width times height bytes through a bare pointer, so a shorter buffer would be
  // read past its end.
  if (page.width <= 0 || page.height <= 0 ||
      page.ink.size() != static_cast<std::size_t>(page.width) * page.height) {
    return std::nullopt;
  }
  // Entry 0 is white and entry 1 black, so the ink bytes serve directly as colour map indexes.
  static constexpr std::uint8_t kPaperAndInk[] = {255, 255, 255, 0, 0, 0};
  // libpng's simplified interface reports errors through its return value,
  // so no longjmp crosses our frames; two colours make a one-bit file.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(page.width);
  image.height = static_cast<png_uint_32>(page.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 2;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size needed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, page.ink.data(), page.width,
                                 kPaperAndInk)) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::vector<std::uint8_t> png(size);
  const bool written = png_image_write_to_memory(&image, png.data(), &size, 0, page.ink.data(),
                                                 page.width, kPaperAndInk) != 0;
  png_image_free(&image);
  if (!written || size < kSignatureBytes + kHeaderChunkBytes) return std::nullopt;
  png.resize(size);
  const std::vector<std::uint8_t> resolution = ResolutionChunk(page.pixels_per_inch);
  // pHYs has to come before the image data, and right after IHDR is a place that holds whatever
  // else libpng wrote.
  png.insert(png.begin() + kSignatureBytes + kHeaderChunkBytes, resolution.begin(),
             resolution.end());
  return png;
}

#else

std::optional<std::vector<std::uint8_t>> PagePng(const PageImage&) {
  return std::nullopt;
}

#endif

}  // namespace platform
