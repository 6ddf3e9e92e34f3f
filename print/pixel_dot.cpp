/*
 * Turns the four bit planes of video memory into one byte per pixel, 1 for a printed dot and 0 for
 * blank. The constructor asks PixelDot once for each colour in each threshold cell, then walks the
 * screen row by row, the order in which Dot indexes the result.
 */
#include "print/pixel_dot.h"

#include <array>

#include "app/grey_level.h"

namespace print {

int PixelDot(int colour, int column, int row, Int16 polarity) {
  const int g = app::GreyLevel(colour);
  const int t = app::PrintDitherThreshold(column, row);
  return polarity == 0 ? (g < t ? 1 : 0) : (g >= t ? 1 : 0);
}

ScreenDots::ScreenDots(const platform::Vga& vga, Int16 polarity)
    : dots_(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight) {
  // The dot of every colour in every cell of the threshold matrix, found
  // once; a pixel is then one look-up.
  std::array<std::array<std::array<std::uint8_t, 16>, 4>, 4> table{};
  for (int b = 0; b < 4; ++b) {
    for (int a = 0; a < 4; ++a) {
      for (int colour = 0; colour < 16; ++colour) {
        table[b][a][colour] = static_cast<std::uint8_t>(PixelDot(colour, a, b, polarity));
      }
    }
  }
  const std::uint8_t* planes[platform::kPlaneCount];
  for (int k = 0; k < platform::kPlaneCount; ++k) planes[k] = vga.PlaneData(k);
  std::uint8_t* out = dots_.data();
  for (int row = 0; row < platform::kScreenHeight; ++row) {
    // The threshold cells repeat every 4 rows, so row 5 uses those of row 1.
    const auto& cells = table[row & 3];
    const std::size_t offset = static_cast<std::size_t>(row) * platform::kBytesPerRow;
    for (int byte = 0; byte < platform::kBytesPerRow; ++byte) {
      const unsigned p0 = planes[0][offset + byte];
      const unsigned p1 = planes[1][offset + byte];
      const unsigned p2 = planes[2][offset + byte];
      const unsigned p3 = planes[3][offset + byte];
      // A byte holds 8 pixels, a multiple of 4, so bit & 3 equals the column's place in the
      // matrix.
      for (int bit = 0; bit < 8; ++bit) {
        const unsigned shift = 7u - static_cast<unsigned>(bit);
        // Plane k gives bit k of the colour: bits set in planes 0 and 2 alone make colour 5.
        const unsigned colour = ((p0 >> shift) & 1u) | (((p1 >> shift) & 1u) << 1) |
                                (((p2 >> shift) & 1u) << 2) | (((p3 >> shift) & 1u) << 3);
        *out++ = cells[bit & 3][colour];
      }
    }
  }
}

}  // namespace print
