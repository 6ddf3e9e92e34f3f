/*
 * Puts the library into graphics mode for each test, then reaches the VGA planes without its
 * drawing calls. A test prepares the planes with a fill or noise, draws through g, and reads the
 * result back as pixels, text or a whole-screen copy.
 */
#include "tests/graphics/graphics_fixture.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/planar.h"
#include "tests/support/region_text.h"

namespace graphics::testing {

GraphicsTest::GraphicsTest() {
  g.registerbgidriver(BuiltinDriver::EgaVga);
  int driver = kVga;
  int mode = kVgaHi;
  g.initgraph(driver, mode, "");
}

int GraphicsTest::Pixel(int x, int y) const {
  return testing_support::ScreenPixel(vga, x, y);
}

std::string GraphicsTest::Region(int x, int y, int width, int height) const {
  return testing_support::RegionText(vga, x, y, width, height);
}

void GraphicsTest::FillScreen(int colour) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    // Bit k of the colour decides plane k: colour 10, binary 1010, sets planes 1 and 3 and clears
    // 0 and 2.
    std::fill_n(vga.PlaneData(k), platform::kPlaneBytes, (colour >> k) & 1 ? 0xFF : 0x00);
  }
}

void GraphicsTest::FillNoise(unsigned seed, std::initializer_list<int> colours) {
  const std::vector<int> choices(colours);
  std::mt19937 random(seed);
  // Both bounds are inclusive, so the list must not be empty, or size minus one wraps round. A
  // colour listed twice comes up twice as often.
  std::uniform_int_distribution<std::size_t> pick(0, choices.size() - 1);
  FillScreen(0);
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, choices[pick(random)]);
    }
  }
}

Screen GraphicsTest::Snapshot() const {
  Screen screen;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::copy_n(vga.PlaneData(k), platform::kPlaneBytes, screen[k].begin());
  }
  return screen;
}

void GraphicsTest::Restore(const Screen& screen) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::copy(screen[k].begin(), screen[k].end(), vga.PlaneData(k));
  }
}

}  // namespace graphics::testing
