/*
 * Pixels and palettes are checked against the sizes given and then written as PNG files through
 * one shared call into libpng. Both public functions refuse bad input before Write runs, so a file
 * already at the path is left alone in that case. Palette pictures differ only in their format and
 * in the colour table handed along.
 */
#include "generators/png/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <vector>

namespace png {
namespace {

// The signs are tested before the conversion, since a negative int would become a huge size_t. A 4
// x 2 picture at three bytes per pixel needs exactly 24 bytes.
bool SizesFit(int width, int height, std::size_t bytes, std::size_t bytes_per_pixel) {
  return width > 0 && height > 0 &&
         bytes ==
             static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytes_per_pixel;
}

// libpng's simplified interface reports errors through its return value, so
// no longjmp crosses our frames.
bool Write(const std::string& path, int width, int height, png_uint_32 format,
           const std::uint8_t* pixels, int row_stride, const std::vector<std::uint8_t>& colours) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // Three bytes make one entry. An RGB picture passes no colours, which gives 0 entries here and a
  // null table below.
  image.colormap_entries = static_cast<png_uint_32>(colours.size() / 3);
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels, row_stride,
                                               colours.empty() ? nullptr : colours.data()) != 0;
  png_image_free(&image);
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb) {
  if (!SizesFit(width, height, rgb.size(), 3)) return false;
  return Write(path, width, height, PNG_FORMAT_RGB, rgb.data(), width * 3, {});
}

bool WritePalettePng(const std::string& path, int width, int height, std::span<const Rgb> palette,
                     std::span<const std::uint8_t> indexes) {
  if (!SizesFit(width, height, indexes.size(), 1) || palette.empty() || palette.size() > 256) {
    return false;
  }
  // An index must have a colour in the table: with 16 colours, 15 passes and 16 is refused.
  for (const std::uint8_t index : indexes) {
    if (index >= palette.size()) return false;
  }
  std::vector<std::uint8_t> colours;
  colours.reserve(palette.size() * 3);
  for (const Rgb& c : palette) {
    colours.push_back(c.red);
    colours.push_back(c.green);
    colours.push_back(c.blue);
  }
  return Write(path, width, height, PNG_FORMAT_RGB_COLORMAP, indexes.data(), width, colours);
}

}  // namespace png
