#include "tools/dither.h"

#include "graphics/graphics.h"

namespace tools {

std::uint16_t DitherQuota(std::int16_t a, std::int16_t b) {
  const auto product = static_cast<std::uint16_t>(65u * static_cast<std::uint16_t>(a));
  const auto sum =
      static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
  // Only weights outside every caller's range can sum to 0 here; they must
  // not divide by it.
  if (sum == 0) return 0;
  return static_cast<std::uint16_t>(product / sum);
}

void DitherPixel(graphics::Graphics& g, std::int16_t x, std::int16_t y, std::int16_t colourA,
                 std::int16_t colourB, std::int16_t a, std::int16_t b) {
  if (a == 0 && b == 0) return g.putpixel(x, y, colourB);
  const bool first = DitherQuota(a, b) > static_cast<std::uint16_t>(DitherThreshold(x, y));
  g.putpixel(x, y, first ? colourA : colourB);
}

}  // namespace tools
