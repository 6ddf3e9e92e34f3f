// Draws the launcher icon of one size from the pictogram's hand-drawn
// sources: the drawing made for that size, or a smaller one scaled by a
// whole factor, in the colours the program's sixteen palette indexes show
// at start, transparent where the drawing is, written as an RGBA PNG.
//
//   launcher_icon PICTOGRAM_FOLDER SIZE OUT.png
#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generators/launcher_icon/pictogram.h"
#include "generators/png/vga_picture.h"
#include "platform/vga.h"

namespace {

// The drawing scaled by a whole factor into SIZE x SIZE red, green, blue,
// alpha pixels.
std::vector<std::uint8_t> IconPixels(const launcher::Drawing& drawing, int size) {
  const platform::Vga vga;  // the palette the program starts with
  const auto palette = png::ShownPalette(vga);
  const int factor = size / drawing.size;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int index = drawing.At(x / factor, y / factor);
      if (index == launcher::Drawing::kTransparent) {
        rgba.insert(rgba.end(), {0, 0, 0, 0});
        continue;
      }
      const png::Rgb& c = palette[static_cast<std::size_t>(index)];
      rgba.insert(rgba.end(), {c.red, c.green, c.blue, 255});
    }
  }
  return rgba;
}

// libpng's simplified interface reports errors through its return value.
bool WriteRgbaPng(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), size * 4, nullptr) != 0;
  png_image_free(&image);
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc == 4) {
    const std::string_view text = argv[2];
    std::from_chars(text.data(), text.data() + text.size(), size);
  }
  if (argc != 4 || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: launcher_icon PICTOGRAM_FOLDER SIZE OUT.png (SIZE 16 to 1024)\n");
    return 2;
  }
  const std::filesystem::path source = launcher::DrawingFor(argv[1], size);
  if (source.empty()) {
    std::fprintf(stderr, "launcher_icon: %s holds no drawing whose size divides %d\n", argv[1],
                 size);
    return 1;
  }
  const auto read = launcher::ReadDrawing(source);
  if (!read.ok()) {
    std::fprintf(stderr, "launcher_icon: %s\n", read.error().c_str());
    return 1;
  }
  if (!WriteRgbaPng(argv[3], size, IconPixels(read.value(), size))) {
    std::fprintf(stderr, "launcher_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
