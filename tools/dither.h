#pragma once

#include <array>
#include <cstdint>

namespace graphics {
class Graphics;
}

namespace tools {

// The 8 x 8 ordered-dither thresholds 1..64, each once: the Bayer index
// matrix plus one. The first index is the pixel's x mod 8, the second its
// y mod 8.
using DitherTable = std::array<std::array<std::int16_t, 8>, 8>;

namespace dither_detail {
// D1 = [0]; D2n = [[4 Dn, 4 Dn + 2], [4 Dn + 3, 4 Dn + 1]]; the table is D8 + 1.
constexpr DitherTable BuildDitherMatrix() {
  DitherTable d{};
  for (int size = 1; size < 8; size *= 2) {
    DitherTable next{};
    for (int i = 0; i < size; ++i) {
      for (int j = 0; j < size; ++j) {
        const int v = 4 * d[i][j];
        next[i][j] = static_cast<std::int16_t>(v);
        next[i][j + size] = static_cast<std::int16_t>(v + 2);
        next[i + size][j] = static_cast<std::int16_t>(v + 3);
        next[i + size][j + size] = static_cast<std::int16_t>(v + 1);
      }
    }
    d = next;
  }
  for (auto& row : d) {
    for (auto& cell : row) ++cell;
  }
  return d;
}
}  // namespace dither_detail

inline constexpr DitherTable DitherMatrix = dither_detail::BuildDitherMatrix();

// The threshold of a pixel. The remainders are taken non-negative, so a
// shape that scrolling moved above or left of the canvas window still reads
// inside the table.
inline std::int16_t DitherThreshold(int x, int y) {
  return DitherMatrix[static_cast<unsigned>(x) & 7u][static_cast<unsigned>(y) & 7u];
}

// How many of every 64 matrix cells, plus one, take the first colour for
// the weights a : b: (65 a) div (a + b) in unsigned 16-bit arithmetic, as
// the greys' weight of -1 relies on. Weights that give a sum of 0 choose
// no cell of the first colour.
std::uint16_t DitherQuota(std::int16_t a, std::int16_t b);

// One pixel of the mix: colourA where the quota exceeds the pixel's
// threshold, else colourB; so over an area about a / (a + b) of the pixels
// take colourA. Both weights 0 give colourB. Drawn with putpixel.
void DitherPixel(graphics::Graphics& g, std::int16_t x, std::int16_t y, std::int16_t colourA,
                 std::int16_t colourB, std::int16_t a, std::int16_t b);

}  // namespace tools
