/*
 * Draws one dab of the pencil by setting write mode, fill, line style and colour and then one
 * shape measured back from the pointer; only the spray advances the random generator, through
 * RandomBelow.
 */
#include "tools/brush.h"

#include <cstdint>

namespace tools {

int RandomBelow(std::minstd_rand& random, int n) {
  // Scaling instead of a remainder keeps every value equally likely.
  const std::uint64_t span = std::uint64_t{random.max()} - random.min() + 1;
  // The offset from min() is at most span - 1, so the quotient stays below n; the product needs 64
  // bits because it can exceed 32.
  return static_cast<int>((std::uint64_t{random()} - random.min()) * static_cast<std::uint64_t>(n) /
                          span);
}

void StampBrush(graphics::Graphics& g, int shape, int size, int c, int px, int py,
                std::minstd_rand& random) {
  const int e = 2 * size + 2;
  g.setwritemode(graphics::WriteMode::Copy);
  g.setfillstyle(graphics::kSolidFill, c);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setcolor(c);
  switch (shape) {
    case kBrushSquare:
      g.bar(px - e, py - e, px, py);
      break;
    case kBrushDisc:
      g.fillellipse(px - size - 2, py - size - 2, size + 2, size + 2);
      break;
    case kBrushFalling:
      g.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
      g.line(px, py, px - e, py - e);
      break;
    case kBrushRising:
      g.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
      g.line(px - e, py, px, py - e);
      break;
    case kBrushSpray:
      // Size 8 gives e = 18: nine dots with offsets 0 to 17 each way, some of which may coincide.
      for (int i = 0; i <= size; ++i) {
        // The x offset is drawn before the y offset.
        const int dx = RandomBelow(random, e);
        const int dy = RandomBelow(random, e);
        g.putpixel(px - dx, py - dy, c);
      }
      break;
    default:
      break;
  }
}

}  // namespace tools
