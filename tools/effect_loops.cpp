#include "tools/effect_loops.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/grey_level.h"
#include "tools/dither.h"

namespace tools {
namespace {

// Effect 0: every row reversed is the same as exchanging the columns pairwise.
void Mirror(PixelBlock& b) {
  for (int y = b.top(); y <= b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    std::reverse(row, row + (b.right() - b.left() + 1));
  }
}

// Effect 1: rows exchanged pairwise.
void Flip(PixelBlock& b) {
  const int width = b.right() - b.left() + 1;
  for (int y = b.top(), z = b.bottom(); y < z; ++y, --z)
    std::swap_ranges(b.Row(y), b.Row(y) + width, b.Row(z));
}

// Effect 2: the square's rings from the outside in, four-pixel cycles; the
// upper-left corner goes to the upper-right one. A rectangle that is not a
// square is left alone.
void QuarterTurn(PixelBlock& b) {
  const int x1 = b.left(), y1 = b.top(), x2 = b.right(), y2 = b.bottom();
  if (x2 - x1 != y2 - y1) return;
  for (int y = y1; y <= (y1 + y2) / 2; ++y) {
    for (int x = x1 + (y - y1); x <= x2 - (y - y1) - 1; ++x) {
      std::uint8_t& q1 = b.At(x, y);
      std::uint8_t& q2 = b.At(x1 + y - y1, y1 + x2 - x);
      std::uint8_t& q3 = b.At(x1 + x2 - x, y1 + y2 - y);
      std::uint8_t& q4 = b.At(x2 + y1 - y, y1 + x - x1);
      const std::uint8_t c = q1;
      q1 = q2;
      q2 = q3;
      q3 = q4;
      q4 = c;
    }
  }
}

void Replace(PixelBlock& b, std::uint8_t fg, std::uint8_t bg) {
  for (int y = b.top(); y <= b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    std::replace(row, row + (b.right() - b.left() + 1), fg, bg);
  }
}

// Effect 4, row by row: later tests see earlier writes.
void Outline(PixelBlock& b, std::uint8_t fg, std::uint8_t bg) {
  for (int y = b.top(); y < b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    std::uint8_t* below = b.Row(y + 1);
    for (int i = 0; i < b.right() - b.left(); ++i) {
      if (row[i] == fg) {
        if (row[i + 1] != fg) row[i + 1] = bg;
        if (below[i] != fg) below[i] = bg;
      } else if (row[i + 1] == fg || below[i] == fg) {
        row[i] = bg;
      }
    }
  }
}

// Effect 5, row by row as well.
void Shadow(PixelBlock& b, std::uint8_t fg, std::uint8_t bg) {
  for (int y = b.top(); y < b.bottom(); ++y) {
    const std::uint8_t* row = b.Row(y);
    std::uint8_t* below = b.Row(y + 1);
    for (int i = 0; i < b.right() - b.left(); ++i) {
      if (row[i] == fg && below[i + 1] != fg) below[i + 1] = bg;
    }
  }
}

enum class Fade { LeftToRight, TopToBottom };

// Effects 6 and 7: each foreground pixel in the colour that
// DitherPixel(x, y, bg, fg, a, b) gives it, with the weights from the
// rectangle's edges; the quota depends on one coordinate only.
void FadePixels(PixelBlock& b, Fade kind, std::uint8_t fg, std::uint8_t bg) {
  const auto quota = [](int from, int at, int to) {
    return DitherQuota(static_cast<std::int16_t>(at - from), static_cast<std::int16_t>(to - at));
  };
  std::vector<std::uint16_t> column_quota;
  if (kind == Fade::LeftToRight) {
    for (int x = b.left(); x <= b.right(); ++x)
      column_quota.push_back(quota(b.left(), x, b.right()));
  }
  for (int y = b.top(); y <= b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    const std::uint16_t row_quota = kind == Fade::TopToBottom ? quota(b.top(), y, b.bottom()) : 0;
    for (int x = b.left(); x <= b.right(); ++x) {
      std::uint8_t& p = row[x - b.left()];
      if (p != fg) continue;
      const std::uint16_t q = kind == Fade::LeftToRight ? column_quota[x - b.left()] : row_quota;
      if (q > static_cast<std::uint16_t>(DitherThreshold(x, y))) p = bg;
    }
  }
}

// Greys option 0: DitherPixel(x, y, 15, 0, 16 - g, g - 1) for each pixel's
// grey level g, as a table of which matrix cells turn white per colour.
void DitheredBlackAndWhite(PixelBlock& b) {
  std::array<std::uint16_t, 16> quota{};
  for (int c = 0; c < 16; ++c) {
    const int g = app::GreyLevel(c);
    quota[c] = DitherQuota(static_cast<std::int16_t>(16 - g), static_cast<std::int16_t>(g - 1));
  }
  for (int y = b.top(); y <= b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = b.left(); x <= b.right(); ++x) {
      std::uint8_t& p = row[x - b.left()];
      p = quota[p & 15] > static_cast<std::uint16_t>(DitherThreshold(x, y)) ? 15 : 0;
    }
  }
}

// Greys option 1: levels 1..4 white, 5..8 light grey, 9..12 dark grey,
// 13..16 black; level 0 (white) is left as it is.
void FourGreys(PixelBlock& b) {
  std::array<std::uint8_t, 16> to{};
  for (int c = 0; c < 16; ++c) {
    const int g = app::GreyLevel(c);
    to[c] = g == 0 ? static_cast<std::uint8_t>(c) : g <= 4 ? 15 : g <= 8 ? 7 : g <= 12 ? 8 : 0;
  }
  for (int y = b.top(); y <= b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    for (int i = 0; i <= b.right() - b.left(); ++i) row[i] = to[row[i] & 15];
  }
}

// Greys option 2: a pixel's right and lower neighbours are read before the
// scan writes them, so each written pixel depends on the block as it was.
void GreyEdges(PixelBlock& b, std::uint8_t fg, std::uint8_t bg) {
  for (int y = b.top(); y < b.bottom(); ++y) {
    std::uint8_t* row = b.Row(y);
    const std::uint8_t* below = b.Row(y + 1);
    for (int i = 0; i < b.right() - b.left(); ++i) {
      const int g = app::GreyLevel(row[i]);
      const int d1 = std::abs(g - app::GreyLevel(row[i + 1]));
      const int d2 = std::abs(g - app::GreyLevel(below[i]));
      row[i] = std::max(d1, d2) == 0 ? bg : fg;
    }
  }
}

}  // namespace

bool RunEffect(PixelBlock& block, int effect, int foreground, int background) {
  const auto fg = static_cast<std::uint8_t>(foreground & 15);
  const auto bg = static_cast<std::uint8_t>(background & 15);
  switch (effect) {
    case 0:
      Mirror(block);
      return true;
    case 1:
      Flip(block);
      return true;
    case 2:
      QuarterTurn(block);
      return true;
    case 3:
      Replace(block, fg, bg);
      return true;
    case 4:
      Outline(block, fg, bg);
      return true;
    case 5:
      Shadow(block, fg, bg);
      return true;
    case 6:
      FadePixels(block, Fade::LeftToRight, fg, bg);
      return true;
    case 7:
      FadePixels(block, Fade::TopToBottom, fg, bg);
      return true;
    default:
      return false;
  }
}

bool RunGreys(PixelBlock& block, int option, int foreground, int background) {
  switch (option) {
    case 0:
      DitheredBlackAndWhite(block);
      return true;
    case 1:
      FourGreys(block);
      return true;
    case 2:
      GreyEdges(block, static_cast<std::uint8_t>(foreground & 15),
                static_cast<std::uint8_t>(background & 15));
      return true;
    default:
      return false;
  }
}

}  // namespace tools
