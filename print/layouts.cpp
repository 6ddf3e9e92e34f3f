/*
 * Turns an area of the screen into ESC/P bytes. PrintLayout picks one of four routines by scale;
 * each sends a start sequence, then walks the area band by band, packing eight pixels into a
 * needle byte and sending the column count ahead of the columns. The count and the bytes after it
 * must agree, because the printer takes that many bytes as dots whatever they hold. Output is
 * flushed after each band, and a failed stream ends the print there.
 */
#include "print/layouts.h"

#include <cstdint>

namespace print {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineSpacing = '3';      // ESC "3" n: lines n/216 inch apart
constexpr std::uint8_t kQuadDensity = 'Z';      // ESC "Z" n: n columns at 240 an inch
constexpr std::uint8_t kDoubleDensity = 'L';    // ESC "L" n: n columns at 120 an inch
constexpr std::uint8_t kFeed = 'J';             // ESC "J" n: paper on n/216 inch now
constexpr std::uint8_t kLargeLineSpacing = 24;  // 8 needles, 3/216 inch apart
constexpr std::uint8_t kFirstPassFeed = 23;
constexpr std::uint8_t kSecondPassFeed = 1;

constexpr double kLargeStep = 0.4371257;
constexpr int kLongestLine = platform::kScreenWidth;

struct RepeatTable {
  std::array<std::uint8_t, kLongestLine> repeat{};
  // The remainder carries over from pixel to pixel, so the wider ones are spread evenly: the first
  // five sums are 0.437, 0.874, 1.311, 0.749 and 1.186, which give 3, 3, 4, 3, 4.
  RepeatTable() {
    double a = 0;
    for (std::uint8_t& count : repeat) {
      a = a + kLargeStep;
      if (a > 1) {
        count = 4;
        a = a - 1;
      } else {
        count = 3;
      }
    }
  }
};

const RepeatTable& Repeats() {
  static const RepeatTable table;
  return table;
}

// Eight pixels from (column, row) on in steps of (dc, dr), the first on the
// top needle.
std::uint8_t NeedleByte(const ScreenDots& dots, int column, int row, int dc, int dr) {
  unsigned byte = 0;
  for (int k = 0; k < 8; ++k) {
    byte = (byte << 1) | static_cast<unsigned>(dots.Dot(column + k * dc, row + k * dr));
  }
  return static_cast<std::uint8_t>(byte);
}

void StartLarge(PrintStream& out) {
  out.Put({kLineFeed, kCarriageReturn, kEsc, kLineSpacing, kLargeLineSpacing});
}

void StartPass(PrintStream& out, std::uint8_t feed, int n) {
  out.Put({kEsc, kFeed, feed, kEsc, kDoubleDensity});
  out.PutCount(n);
}

}  // namespace

int LargeColumnRepeat(int k) {
  return Repeats().repeat[static_cast<std::size_t>(k) % kLongestLine];
}

// Must add up the same repeats the print loops send, counted from the line's first pixel; a full
// 640-pixel line comes to 2199 columns.
int LargeLineColumns(int pixels) {
  int n = 0;
  for (int k = 0; k < pixels; ++k) n += LargeColumnRepeat(k);
  return n;
}

void PrintLargeUpright(const ScreenDots& dots, const PrintArea& area, PrintStream& out) {
  StartLarge(out);
  const int n = LargeLineColumns(area.x2 - area.x1 + 1);
  // The division rounds down, and <= takes in a partial last band: 12 rows give 11 / 8 = 1, so j
  // runs over 0 and 1.
  for (int j = 0; j <= (area.y2 - area.y1) / 8; ++j) {
    const int top = area.y1 + 8 * j;
    out.Put({kEsc, kQuadDensity});
    out.PutCount(n);
    for (int c = area.x1; c <= area.x2; ++c) {
      out.PutRepeated(NeedleByte(dots, c, top, 0, 1), LargeColumnRepeat(c - area.x1));
    }
    out.Put({kLineFeed, kCarriageReturn});
    out.Flush();
    if (out.Failed()) return;
  }
}

void PrintLargeTurned(const ScreenDots& dots, const PrintArea& area, PrintStream& out) {
  StartLarge(out);
  const int n = LargeLineColumns(area.y2 - area.y1 + 1);
  for (int i = 0; i <= (area.x2 - area.x1) / 8; ++i) {
    const int left = area.x1 + 8 * i;
    out.Put({kEsc, kQuadDensity});
    out.PutCount(n);
    // Going up from the bottom row puts it at the paper's left; the repeat index counts from y2,
    // so it starts at 0 as the count in n does.
    for (int r = area.y2; r >= area.y1; --r) {
      out.PutRepeated(NeedleByte(dots, left, r, 1, 0), LargeColumnRepeat(area.y2 - r));
    }
    out.Put({kLineFeed, kCarriageReturn});
    out.Flush();
    if (out.Failed()) return;
  }
}

void PrintSmallUpright(const ScreenDots& dots, const PrintArea& area, PrintStream& out) {
  out.Put({kLineFeed, kCarriageReturn});
  const int n = area.x2 - area.x1 + 1;
  for (int i = 0; i <= (area.y2 - area.y1) / 16; ++i) {
    const int top = area.y1 + 16 * i;
    for (int pass = 0; pass < 2; ++pass) {
      // The feeds of 23 and 1 add up to 24/216 inch, the height of eight needles 3/216 apart, so
      // one band joins the next without a gap.
      StartPass(out, pass == 0 ? kFirstPassFeed : kSecondPassFeed, n);
      // Pass 0 takes rows top, top + 2 up to top + 14, and pass 1 the rows between them.
      for (int c = area.x1; c <= area.x2; ++c) out.Put(NeedleByte(dots, c, top + pass, 0, 2));
      out.Put(kCarriageReturn);
    }
    out.Flush();
    if (out.Failed()) return;
  }
  out.Put({kLineFeed, kCarriageReturn});
  out.Flush();
}

void PrintSmallTurned(const ScreenDots& dots, const PrintArea& area, PrintStream& out) {
  out.Put({kLineFeed, kCarriageReturn});
  const int n = area.y2 - area.y1 + 1;
  for (int i = 0; i <= (area.x2 - area.x1) / 16; ++i) {
    const int left = area.x1 + 16 * i;
    for (int pass = 0; pass < 2; ++pass) {
      StartPass(out, pass == 0 ? kFirstPassFeed : kSecondPassFeed, n);
      for (int r = area.y2; r >= area.y1; --r) out.Put(NeedleByte(dots, left + pass, r, 2, 0));
      out.Put(kCarriageReturn);
    }
    out.Flush();
    if (out.Failed()) return;
  }
  out.Put({kCarriageReturn, kLineFeed});
  out.Flush();
}

void PrintLayout(int print_scale, const ScreenDots& dots, const PrintArea& area, PrintStream& out) {
  switch (print_scale) {
    case 1:
      return PrintLargeTurned(dots, area, out);
    case 2:
      return PrintSmallUpright(dots, area, out);
    case 3:
      return PrintSmallTurned(dots, area, out);
    // Scale 0 comes here, and so does a value outside 0 to 3.
    default:
      return PrintLargeUpright(dots, area, out);
  }
}

}  // namespace print
