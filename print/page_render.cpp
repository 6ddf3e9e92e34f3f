/*
 * Plays a print stream back as a picture. ReadEscp follows the bytes as a print head would,
 * keeping a column in 1/240 inch, a paper position in 1/216 inch and the line spacing, and records
 * a dot for each needle that strikes. RenderPage then sizes a page around those dots and stamps
 * each one on it.
 */
#include "print/page_render.h"

#include <algorithm>

namespace print {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

// The needle's print, roughly round, four pixels across (about 0.42 mm).
struct Offset {
  int dx;
  int dy;
};
constexpr Offset kNeedleStamp[] = {
    {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
    {-1, 1}, {0, 1},  {1, 1},  {2, 1}, {0, 2}, {1, 2},
};
// The reach of the stamp above: the page size and the margin check rest on these four, so they
// must change with it.
constexpr int kStampLeft = -1;
constexpr int kStampRight = 2;
constexpr int kStampTop = -1;
constexpr int kStampBottom = 2;

}  // namespace

Paper ReadEscp(std::span<const std::uint8_t> stream) {
  Paper paper;
  int x = 0;
  int y = 0;
  int spacing = kDefaultLineSpacing;
  std::size_t at = 0;
  const std::size_t size = stream.size();
  auto left = [&] { return size - at; };
  while (at < size) {
    const std::uint8_t byte = stream[at++];
    if (byte == kCarriageReturn) {
      x = 0;
      continue;
    }
    if (byte == kLineFeed) {
      x = 0;
      y += spacing;
      continue;
    }
    // An ESC that ends the stream has no command to read and counts as an unknown byte.
    if (byte != kEsc || left() == 0) {
      ++paper.unknown_bytes;
      continue;
    }
    const std::uint8_t command = stream[at++];
    switch (command) {
      case '3':
      case 'J': {
        if (left() == 0) return paper;
        const int n = stream[at++];
        if (command == '3') {
          spacing = n;
        } else {
          y += n;
        }
        break;
      }
      case '@':
        spacing = kDefaultLineSpacing;
        break;
      case 'Z':
      case 'L': {
        if (left() < 2) return paper;
        // The low byte comes first: 151 and 8 make 151 + 256 * 8 = 2199 columns.
        const int columns = stream[at] + 256 * stream[at + 1];
        at += 2;
        const int step = command == 'Z' ? 1 : 2;
        // A stream cut short still prints what came: a count of 5 with 3 bytes left draws 3
        // columns and adds 2 to the missing ones.
        const int present = static_cast<int>(std::min<std::size_t>(left(), columns));
        for (int c = 0; c < present; ++c) {
          const std::uint8_t needles = stream[at++];
          for (int k = 0; k < 8; ++k) {
            if (needles & (0x80 >> k)) paper.dots.push_back({x, y + kNeedlePitch * k});
          }
          x += step;
        }
        paper.missing_columns += columns - present;
        break;
      }
      default:
        // Only ESC and the command are skipped; parameters that follow are read as ordinary bytes.
        paper.unknown_bytes += 2;
        break;
    }
  }
  return paper;
}

platform::PageImage RenderPage(const Paper& paper) {
  int right = 0;
  int bottom = 0;
  for (const Dot& dot : paper.dots) {
    right = std::max(right, dot.x);
    bottom = std::max(bottom, PixelRowOf(dot.y));
  }
  platform::PageImage page;
  page.pixels_per_inch = kAcrossPerInch;
  const int origin = kMarginPixels;
  // The + 1 turns the last column's index into a width. With no dots at all, right stays 0 and a
  // small blank page results.
  page.width = origin + right + kStampRight + 1 + kMarginPixels;
  page.height = origin + bottom + kStampBottom + 1 + kMarginPixels;
  page.ink.assign(static_cast<std::size_t>(page.width) * page.height, 0);
  // A dot at 0 stamps one pixel left of and above its centre; the margin must cover that, or the
  // write would fall outside the ink.
  static_assert(kMarginPixels >= -kStampLeft && kMarginPixels >= -kStampTop);
  for (const Dot& dot : paper.dots) {
    const int px = origin + dot.x;
    const int py = origin + PixelRowOf(dot.y);
    std::uint8_t* centre = page.ink.data() + static_cast<std::size_t>(py) * page.width + px;
    for (const Offset& o : kNeedleStamp) centre[o.dy * page.width + o.dx] = 1;
  }
  return page;
}

}  // namespace print
