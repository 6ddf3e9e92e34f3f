// The rectangle tools' pixel loops written the plain way, one pixel at a time
// with a read and a write per step, each in its tool's own order: the
// reference that the tool tests and the benchmarks hold the tools'
// block-at-a-time loops against. Only the canvas window is modelled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/grey_level.h"
#include "tools/dither.h"

namespace plain_loops {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 300;

// Mostly 0b1010 against 0b0101 in an uneven pattern with the other colours
// sprinkled in, over the whole canvas window, so that a plane swap, a block
// of zeros or pixels from the wrong place all show.
inline int Mixed(int x, int y) {
  const int h = (7 * x + 13 * y + x * y) % 23;
  return h < 9 ? 10 : h < 18 ? 5 : (x + 3 * y) % 16;
}

// The large rectangles a tool that works on a rectangle must take: the
// whole canvas window, the largest whose screen image stays below 64 KB
// (640 x 204), the smallest above it (640 x 205), and one most of the
// window's size away from its edges.
struct Rectangle {
  const char* name;
  int x1, y1, x2, y2;
};
inline constexpr Rectangle kLargeRectangles[] = {
    {"whole window", 0, 0, 639, 299},
    {"640 x 204", 0, 0, 639, 203},
    {"640 x 205", 0, 0, 639, 204},
    {"440 x 298", 100, 1, 539, 298},
};

// The canvas window's pixels as palette indexes. A point off the window
// reads 0 and is not written, as under the canvas viewport's clipping.
class Canvas {
 public:
  explicit Canvas(const std::function<int(int x, int y)>& read)
      : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) Put(x, y, read(x, y));
    }
  }
  int P(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : 0; }
  void Put(int x, int y, int colour) {
    if (Inside(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour & 15);
  }

 private:
  static bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + x; }
  std::vector<std::uint8_t> pixels_;
};

// Where the tool's pixels differ from the reference: "" when nowhere, else
// the first such point, how many differ, and the 16 x 8 region around the
// point both ways, one hex digit a pixel.
inline std::string Differences(const std::function<int(int x, int y)>& seen,
                               const Canvas& expected) {
  int count = 0, first_x = 0, first_y = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (seen(x, y) == expected.P(x, y)) continue;
      if (count++ == 0) first_x = x, first_y = y;
    }
  }
  if (count == 0) return "";
  const int left = std::clamp(first_x - 8, 0, kWidth - 16);
  const int top = std::clamp(first_y - 4, 0, kHeight - 8);
  std::string seen_text, expected_text;
  for (int y = top; y < top + 8; ++y) {
    for (int x = left; x < left + 16; ++x) {
      seen_text += "0123456789ABCDEF"[seen(x, y) & 15];
      expected_text += "0123456789ABCDEF"[expected.P(x, y)];
    }
    seen_text += '\n';
    expected_text += '\n';
  }
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first_x) + ", " +
         std::to_string(first_y) + "); from (" + std::to_string(left) + ", " + std::to_string(top) +
         ") the tool gave\n" + seen_text + "where the plain loop gives\n" + expected_text;
}

// One pixel of the ordered-dither mix of colour_a and colour_b by a : b.
inline void DitherPixel(Canvas& c, int x, int y, int colour_a, int colour_b, std::int16_t a,
                        std::int16_t b) {
  if (a == 0 && b == 0) {
    c.Put(x, y, colour_b);
    return;
  }
  const int threshold = tools::DitherMatrix[x % 8][y % 8];
  const auto product = static_cast<std::uint16_t>(65 * a);
  const auto sum = static_cast<std::uint16_t>(a + b);
  const int quota = product / sum;
  c.Put(x, y, quota > threshold ? colour_a : colour_b);
}

inline std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}

// The effects tool on (x1, y1)-(x2, y2), corners in any order.
inline void Effect(Canvas& c, int effect, int x1, int y1, int x2, int y2, int fg, int bg) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  switch (effect) {
    case 0:
      for (int x = x1; x <= (x1 + x2) / 2; ++x) {
        for (int y = y1; y <= y2; ++y) {
          const int keep = c.P(x, y);
          c.Put(x, y, c.P(x1 + x2 - x, y));
          c.Put(x1 + x2 - x, y, keep);
        }
      }
      break;
    case 1:
      for (int y = y1; y <= (y1 + y2) / 2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          const int keep = c.P(x, y);
          c.Put(x, y, c.P(x, y1 + y2 - y));
          c.Put(x, y1 + y2 - y, keep);
        }
      }
      break;
    case 2:
      for (int y = y1; y <= (y1 + y2) / 2; ++y) {
        for (int x = x1 + (y - y1); x <= x2 - (y - y1) - 1; ++x) {
          const int q2x = x1 + y - y1, q2y = y1 + x2 - x;
          const int q3x = x1 + x2 - x, q3y = y1 + y2 - y;
          const int q4x = x2 + y1 - y, q4y = y1 + x - x1;
          const int keep = c.P(x, y);
          c.Put(x, y, c.P(q2x, q2y));
          c.Put(q2x, q2y, c.P(q3x, q3y));
          c.Put(q3x, q3y, c.P(q4x, q4y));
          c.Put(q4x, q4y, keep);
        }
      }
      break;
    case 3:
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          if (c.P(x, y) == fg) c.Put(x, y, bg);
        }
      }
      break;
    case 4:
      for (int y = y1; y <= y2 - 1; ++y) {
        for (int x = x1; x <= x2 - 1; ++x) {
          if (c.P(x, y) == fg) {
            if (c.P(x + 1, y) != fg) c.Put(x + 1, y, bg);
            if (c.P(x, y + 1) != fg) c.Put(x, y + 1, bg);
          } else if (c.P(x + 1, y) == fg || c.P(x, y + 1) == fg) {
            c.Put(x, y, bg);
          }
        }
      }
      break;
    case 5:
      for (int y = y1; y <= y2 - 1; ++y) {
        for (int x = x1; x <= x2 - 1; ++x) {
          if (c.P(x, y) == fg && c.P(x + 1, y + 1) != fg) c.Put(x + 1, y + 1, bg);
        }
      }
      break;
    case 6:
    case 7:
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          if (c.P(x, y) != fg) continue;
          if (effect == 6) {
            DitherPixel(c, x, y, bg, fg, I16(x - x1), I16(x2 - x));
          } else {
            DitherPixel(c, x, y, bg, fg, I16(y - y1), I16(y2 - y));
          }
        }
      }
      break;
    default:
      break;
  }
}

// The greys tool on (x1, y1)-(x2, y2), corners in any order.
inline void Greys(Canvas& c, int option, int x1, int y1, int x2, int y2, int fg, int bg) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const auto g = [&c](int x, int y) { return app::GreyLevel(c.P(x, y)); };
  switch (option) {
    case 0:
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          const int level = g(x, y);
          DitherPixel(c, x, y, 15, 0, I16(16 - level), I16(level - 1));
        }
      }
      break;
    case 1:
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          const int level = g(x, y);
          if (level == 0) continue;
          c.Put(x, y, level <= 4 ? 15 : level <= 8 ? 7 : level <= 12 ? 8 : 0);
        }
      }
      break;
    case 2:
      for (int y = y1; y <= y2 - 1; ++y) {
        for (int x = x1; x <= x2 - 1; ++x) {
          const int d1 = std::abs(g(x, y) - g(x + 1, y));
          const int d2 = std::abs(g(x, y) - g(x, y + 1));
          c.Put(x, y, std::max(d1, d2) == 0 ? bg : fg);
        }
      }
      break;
    default:
      break;
  }
}

// The stretched copy of (x1, y1)-(x2, y2) into (sx1, sy1)-(sx2, sy2),
// column after column, each target pixel from the source pixel at its
// proportional place as the canvas holds it at that moment; a target one
// column wide or one row high takes the source's first column or row.
inline void Stretch(Canvas& c, int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2,
                    int operation) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (sx1 > sx2) std::swap(sx1, sx2);
  if (sy1 > sy2) std::swap(sy1, sy2);
  for (int x = sx1; x <= sx2; ++x) {
    for (int y = sy1; y <= sy2; ++y) {
      const int u = sx2 == sx1 ? x1 : x1 + (x2 - x1) * (x - sx1) / (sx2 - sx1);
      const int v = sy2 == sy1 ? y1 : y1 + (y2 - y1) * (y - sy1) / (sy2 - sy1);
      const int s = c.P(u, v);
      const int d = c.P(x, y);
      const int result = operation == 1   ? s ^ d
                         : operation == 2 ? s | d
                         : operation == 3 ? s & d
                         : operation == 4 ? 15 - s
                                          : s;
      c.Put(x, y, result);
    }
  }
}

// The plain copy of (x1, y1)-(x2, y2), corners in order, with its upper
// left corner at (left, top): the source as it was, combined by the paste
// operation with what lies under the copy.
inline void Copy(Canvas& c, int x1, int y1, int x2, int y2, int left, int top, int operation) {
  const Canvas before = c;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int s = before.P(x, y);
      const int tx = left + x - x1, ty = top + y - y1;
      const int d = before.P(tx, ty);
      const int result = operation == 1   ? s ^ d
                         : operation == 2 ? s | d
                         : operation == 3 ? s & d
                         : operation == 4 ? 15 - s
                                          : s;
      c.Put(tx, ty, result);
    }
  }
}

}  // namespace plain_loops
