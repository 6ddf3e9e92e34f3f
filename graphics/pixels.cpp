// Single pixels. Points are always copied: the write mode is for lines only.
#include <utility>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"
#include "platform/planar.h"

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
  return platform::GetPlanarPixel(platform::PlanesOf(std::as_const(vga_)), static_cast<int>(sx),
                                  static_cast<int>(sy));
}

}  // namespace graphics
