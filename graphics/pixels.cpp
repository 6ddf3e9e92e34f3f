// Single pixels. Points are always copied: the write mode is for lines only.
#include "graphics/choke_points.h"
#include "graphics/graphics.h"

namespace graphics {

void Graphics::putpixel(int x, int y, int colour) {
  SpanWriter out(*this);
  out.Pixel(x, y, colour & 15);
}

int Graphics::getpixel(int x, int y) const {
  // Reading is not clipped at the viewport, only at the screen.
  const std::int64_t sx = static_cast<std::int64_t>(x) + viewport_.left;
  const std::int64_t sy = static_cast<std::int64_t>(y) + viewport_.top;
  if (sx < 0 || sx >= platform::kScreenWidth || sy < 0 || sy >= platform::kScreenHeight) return 0;
  const int offset = static_cast<int>(sy) * platform::kBytesPerRow + static_cast<int>(sx >> 3);
  const int shift = 7 - static_cast<int>(sx & 7);
  int colour = 0;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    colour |= ((vga_.PlaneData(k)[offset] >> shift) & 1) << k;
  }
  return colour;
}

}  // namespace graphics
