/*
 * Reads planar video memory back as colour numbers and text, so that a test can compare a screen
 * region with a string.
 */
#include "tests/support/region_text.h"

#include "platform/planar.h"

namespace testing_support {

int ScreenPixel(const platform::Vga& vga, int x, int y) {
  return platform::GetPlanarPixel(platform::PlanesOf(vga), x, y);
}

std::string RegionText(const platform::Vga& vga, int x, int y, int width, int height) {
  const platform::ConstPlanePointers planes = platform::PlanesOf(vga);
  std::string text = "\n";
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      // The colour indexes the literal, so it must lie in 0 to 15; 10 gives 'A'.
      text += "0123456789ABCDEF"[platform::GetPlanarPixel(planes, column, row)];
    }
    text += '\n';
  }
  return text;
}

std::string UniformRegionText(char digit, int width, int height) {
  std::string text = "\n";
  // For 'F', 3 and 2 the result is "\nFFF\nFFF\n".
  for (int row = 0; row < height; ++row) text += std::string(width, digit) + '\n';
  return text;
}

}  // namespace testing_support
