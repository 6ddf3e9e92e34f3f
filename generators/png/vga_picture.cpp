/*
 * Turns the state of the emulated VGA into colours and pixels that the PNG writer takes. The
 * indexes come from the bit planes and the palette from the colours shown at the moment of the
 * call.
 */
#include "generators/png/vga_picture.h"

#include <cstddef>
#include <vector>

#include "platform/planar.h"

namespace png {
namespace {

// Multiplies before dividing, so that the full range is kept: 0 gives 0, 21 gives 85 and 63 gives
// 255.
std::uint8_t Eight(int six_bits) {
  return static_cast<std::uint8_t>(six_bits * 255 / 63);
}

}  // namespace

std::array<Rgb, 16> ShownPalette(const platform::Vga& vga) {
  std::array<Rgb, 16> palette;
  for (int i = 0; i < 16; ++i) {
    const platform::DacColour shown = vga.ShownColour(i);
    palette[i] = {Eight(shown.red), Eight(shown.green), Eight(shown.blue)};
  }
  return palette;
}

std::uint8_t VgaPixel(const platform::Vga& vga, int x, int y) {
  return static_cast<std::uint8_t>(platform::GetPlanarPixel(platform::PlanesOf(vga), x, y));
}

bool WriteScreenPng(const std::string& path, const platform::Vga& vga) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight);
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) pixels.push_back(VgaPixel(vga, x, y));
  }
  return WritePalettePng(path, platform::kScreenWidth, platform::kScreenHeight, ShownPalette(vga),
                         pixels);
}

}  // namespace png
