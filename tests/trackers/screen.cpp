#include "tests/trackers/screen.h"

#include <algorithm>

namespace trackers::testing {

Screen::Screen() : graphics_(vga_, display_) {
  vga_.SetMode(platform::kGraphicsMode);
  graphics_.setviewport(0, 0, 639, 299, graphics::Clip::On);
}

Planes Screen::Snapshot() const {
  Planes planes;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::copy_n(vga_.PlaneData(k), platform::kPlaneBytes, planes[k].begin());
  }
  return planes;
}

void Screen::FillRandom(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::uint8_t* plane = vga_.PlaneData(k);
    for (int i = 0; i < platform::kPlaneBytes; ++i)
      plane[i] = static_cast<std::uint8_t>(byte(random));
  }
  vga_.MarkAll();
}

void Screen::Fill(int colour) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::fill_n(vga_.PlaneData(k), platform::kPlaneBytes, (colour >> k) & 1 ? 0xFF : 0x00);
  }
  vga_.MarkAll();
}

int Screen::Pixel(int x, int y) const {
  const int offset = y * platform::kBytesPerRow + x / 8;
  const int shift = 7 - x % 8;
  int colour = 0;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    colour |= ((vga_.PlaneData(k)[offset] >> shift) & 1) << k;
  }
  return colour;
}

std::string Screen::Region(int left, int top, int width, int height) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) text += kDigits[Pixel(x, y)];
    text += '\n';
  }
  return text;
}

std::string UniformRegion(char digit) {
  std::string text;
  for (int y = 0; y < 8; ++y) text += std::string(16, digit) + '\n';
  return text;
}

}  // namespace trackers::testing
