#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics::fonts {

struct PngColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// A PNG file of a 16-colour picture: 4-bit palette indexes, one byte per
// pixel in `pixels` (width * height of them, row by row). The image data
// is stored uncompressed, so no compression library is needed.
std::string EncodePng(int width, int height, const std::array<PngColour, 16>& palette,
                      const std::vector<std::uint8_t>& pixels);

}  // namespace graphics::fonts
