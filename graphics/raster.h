#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The vocabulary of the library's two choke points: what a pixel or a span
// writes into the four planes and how it combines with what is there.
namespace graphics {

// How written bits combine with the planes. A NOT image is a copy of the
// inverted bits, so it needs no operation of its own.
enum class RasterOp { Copy, Xor, Or, And };

// The bits a span writes, aligned to screen bytes: for plane k and screen byte
// column b (0..79) the span takes `row[k][b]` when the rows are given (for
// all four planes or for none), else the same byte `fill[k]` everywhere. Bit 7 is the leftmost
// pixel, as in the planes, so a fill pattern row is the byte itself.
struct SpanInk {
  std::array<std::uint8_t, 4> fill{};
  std::array<const std::uint8_t*, 4> row{};
};

// One colour everywhere.
SpanInk SolidInk(int colour);
// A fill pattern row in `colour`, its 0 bits in colour 0. The pattern is tied
// to screen positions: the row taken is the absolute screen row mod 8.
SpanInk PatternInk(const std::array<std::uint8_t, 8>& pattern, int colour, int screen_row);

// A horizontal run of pixels x1..x2 (inclusive) in row y. Shapes are built as
// lists of spans; 64-bit so that no coordinate arithmetic can overflow.
struct Span {
  std::int64_t y = 0;
  std::int64_t x1 = 0;
  std::int64_t x2 = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// Rows a shape generator needs to produce; rows outside are not visible.
struct RowWindow {
  std::int64_t first = 0;
  std::int64_t last = -1;
};

// Sorts the spans and joins those that overlap or touch, so that each pixel
// is covered by exactly one span: an XOR outline then inverts every pixel of
// its shape once, however its pieces overlap.
void MergeSpans(std::vector<Span>& spans);

}  // namespace graphics
