#pragma once

#include <array>

#include "print/pixel_dot.h"
#include "print/print_stream.h"

namespace print {

// An area of the screen in pixels, x1 <= x2 and y1 <= y2, all inclusive.
struct PrintArea {
  int x1 = 0;
  int y1 = 0;
  int x2 = platform::kScreenWidth - 1;
  int y2 = platform::kScreenHeight - 1;
};

// The four layouts of a print, by print scale (size x 2 + orientation).
// Each sends its ESC/P stream for the area: a needle byte is 8 pixels, bit
// 7 the top needle. Bands run in 8 pixels (large) or 16 (small, in two
// interleaved passes); a last band that reaches past the area takes the
// pixels that follow it on the screen. The turned layouts show the picture
// a quarter turn clockwise: its bottom row along the paper's left edge.
//
// Large: ESC "Z" at 240 dots an inch, each pixel 3 or 4 dot columns.
void PrintLargeUpright(const ScreenDots& dots, const PrintArea& area, PrintStream& out);
void PrintLargeTurned(const ScreenDots& dots, const PrintArea& area, PrintStream& out);
// Small: ESC "L" at 120 dots an inch, one dot column a pixel, the rows of
// a band fed 1/216 inch apart in two passes.
void PrintSmallUpright(const ScreenDots& dots, const PrintArea& area, PrintStream& out);
void PrintSmallTurned(const ScreenDots& dots, const PrintArea& area, PrintStream& out);

// The layout of a print scale 0..3.
void PrintLayout(int print_scale, const ScreenDots& dots, const PrintArea& area, PrintStream& out);

// How many dot columns the k-th pixel of a line of the large layouts takes,
// 3 or 4: an accumulator gains 0.4371257 a pixel and a pixel that carries
// it past 1 takes 4. It starts afresh on every line.
int LargeColumnRepeat(int k);
// The dot columns of a line of `pixels` pixels in the large layouts.
int LargeLineColumns(int pixels);

}  // namespace print
