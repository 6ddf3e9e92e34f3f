/*
 * Sets up a VGA screen for the tracker tests and lets them fill it, copy it and read it back. A
 * pixel's colour is split over the planes, with bit k in plane k. Both fills write the plane bytes
 * directly and then call MarkAll, while the reading methods change nothing.
 */
#include "tests/trackers/screen.h"

#include <algorithm>

#include "tests/support/region_text.h"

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
    // Colour 10 is binary 1010, so planes 1 and 3 get 0xFF and planes 0 and 2 get 0x00.
    std::fill_n(vga_.PlaneData(k), platform::kPlaneBytes, (colour >> k) & 1 ? 0xFF : 0x00);
  }
  vga_.MarkAll();
}

int Screen::Pixel(int x, int y) const {
  const int offset = y * platform::kBytesPerRow + x / 8;
  // The leftmost pixel of a byte is its highest bit: x = 10 lies in byte 1 at shift 5.
  const int shift = 7 - x % 8;
  int colour = 0;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    colour |= ((vga_.PlaneData(k)[offset] >> shift) & 1) << k;
  }
  return colour;
}

std::string Screen::Region(int left, int top, int width, int height) const {
  return testing_support::RegionText(vga_, left, top, width, height);
}

std::string UniformRegion(char digit) {
  return testing_support::UniformRegionText(digit, 16, 8);
}

}  // namespace trackers::testing
