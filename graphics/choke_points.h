#pragma once

// The choke point through which every drawing operation writes video memory:
// one pixel, or one horizontal span written a byte of the four planes at a
// time under masks. The clip rectangle is applied here and nowhere else, and
// the rows written are marked for scan-out when the writer goes. A writer
// lives for one drawing operation and copies what it needs of the library's
// state into itself, so that a shape's loop, inlined, keeps it in registers
// (byte stores could alias anything else, which would force reloads).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "graphics/graphics.h"

namespace graphics {
namespace raster_detail {

inline std::uint8_t Combine(RasterOp op, std::uint8_t target, std::uint8_t source) {
  switch (op) {
    case RasterOp::Copy:
      return source;
    case RasterOp::Xor:
      return target ^ source;
    case RasterOp::Or:
      return target | source;
    case RasterOp::And:
      return target & source;
  }
  return target;
}

inline std::uint8_t Masked(RasterOp op, std::uint8_t target, std::uint8_t source,
                           std::uint8_t mask) {
  return static_cast<std::uint8_t>((target & ~mask) | (Combine(op, target, source) & mask));
}

}  // namespace raster_detail

// Writes for a shape already known to lie inside the clip rectangle: screen
// coordinates, no clip test, one solid colour and the raster operation fixed
// for the whole shape. A row is given by its byte offset in a plane, so a
// shape can step it by a row's bytes instead of multiplying. A shape's loop
// holds the writer by value: a copy that no byte store can alias stays in
// registers, where one behind a reference would be reloaded after each store.
template <RasterOp kOp>
class UnclippedWriter {
 public:
  UnclippedWriter(const std::array<std::uint8_t*, platform::kPlaneCount>& planes,
                  const std::array<std::uint8_t, platform::kPlaneCount>& fill)
      : planes_(planes),
        fill_{Widened(fill[0]), Widened(fill[1]), Widened(fill[2]), Widened(fill[3])} {}

  // Pixel x of the row at byte offset `row`.
  void Pixel(int row, int x) const {
    const int offset = row + (x >> 3);
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    for (int k = 0; k < platform::kPlaneCount; ++k)
      Put(planes_[k][offset], static_cast<std::uint8_t>(fill_[k]), mask);
  }

  // Pixels from..to (from <= to) of the row at byte offset `row` when they
  // lie in at most kBytes (2 or 8) screen bytes: one word of kBytes per
  // plane, placed within the row, combined under a mask without a branch.
  template <int kBytes>
  void ShortSpan(int row, int from, int to) const {
    using Word = std::conditional_t<kBytes == 2, std::uint16_t, std::uint64_t>;
    static_assert(sizeof(Word) == kBytes);
    constexpr int kBits = 8 * kBytes;
    const int start = std::min(from >> 3, platform::kBytesPerRow - kBytes);
    const int offset = row + start;
    const int bit_from = from - 8 * start;
    const int bit_to = to - 8 * start;
    // Bit kBits - 1 - i of `mask` is pixel i of the word, the first byte
    // the most significant as in the planes; memory holds it little-endian
    // or big-endian as the machine does.
    Word mask = static_cast<Word>(static_cast<Word>(Word(~Word{0}) >> bit_from) &
                                  static_cast<Word>(Word(~Word{0}) << (kBits - 1 - bit_to)));
    if constexpr (std::endian::native == std::endian::little) mask = ByteSwap(mask);
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      if (kOp == RasterOp::Xor && fill_[k] == 0) continue;  // nothing to invert
      std::uint8_t* target = planes_[k] + offset;
      Word word;
      std::memcpy(&word, target, kBytes);
      const Word fill = static_cast<Word>(fill_[k]);
      if constexpr (kOp == RasterOp::Xor) {
        word ^= fill & mask;
      } else {
        word = static_cast<Word>((word & ~mask) | (fill & mask));
      }
      std::memcpy(target, &word, kBytes);
    }
  }

  // Pixels from..to (from <= to) of the row at byte offset `row`.
  void Span(int row, int from, int to) const {
    const int first = from >> 3;
    const int last = to >> 3;
    std::uint8_t first_mask = static_cast<std::uint8_t>(0xFF >> (from & 7));
    const std::uint8_t last_mask = static_cast<std::uint8_t>(0xFF << (7 - (to & 7)));
    if (first == last) {
      first_mask &= last_mask;
      for (int k = 0; k < platform::kPlaneCount; ++k) {
        Put(planes_[k][row + first], static_cast<std::uint8_t>(fill_[k]), first_mask);
      }
      return;
    }
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      std::uint8_t* target = planes_[k] + row;
      const auto fill = static_cast<std::uint8_t>(fill_[k]);
      Put(target[first], fill, first_mask);
      for (int b = first + 1; b < last; ++b) Put(target[b], fill, 0xFF);
      Put(target[last], fill, last_mask);
    }
  }

 private:
  static std::uint16_t ByteSwap(std::uint16_t word) { return __builtin_bswap16(word); }
  static std::uint64_t ByteSwap(std::uint64_t word) { return __builtin_bswap64(word); }

  static void Put(std::uint8_t& byte, std::uint8_t fill, std::uint8_t mask) {
    if constexpr (kOp == RasterOp::Xor) {
      byte ^= fill & mask;
    } else {
      static_assert(kOp == RasterOp::Copy);
      byte = static_cast<std::uint8_t>((byte & ~mask) | (fill & mask));
    }
  }

  // A solid ink's plane bytes are 00h or FFh: here widened to a word.
  static std::uint64_t Widened(std::uint8_t fill) { return fill != 0 ? ~std::uint64_t{0} : 0; }

  const std::array<std::uint8_t*, platform::kPlaneCount> planes_;
  const std::array<std::uint64_t, platform::kPlaneCount> fill_;
};

class SpanWriter {
 public:
  explicit SpanWriter(Graphics& graphics)
      : vga_(graphics.vga_),
        origin_x_(graphics.viewport_.left),
        origin_y_(graphics.viewport_.top),
        clip_(graphics.clip_),
        planes_{graphics.vga_.PlaneData(0), graphics.vga_.PlaneData(1), graphics.vga_.PlaneData(2),
                graphics.vga_.PlaneData(3)} {}
  SpanWriter(const SpanWriter&) = delete;
  SpanWriter& operator=(const SpanWriter&) = delete;
  ~SpanWriter() {
    if (marked_first_ <= marked_last_) vga_.MarkRows(marked_first_, marked_last_);
  }

  // One pixel in viewport coordinates, always copied.
  void Pixel(std::int64_t x, std::int64_t y, int colour) {
    const std::int64_t sx = x + origin_x_;
    const std::int64_t sy = y + origin_y_;
    if (sx < clip_.left || sx > clip_.right || sy < clip_.top || sy > clip_.bottom) return;
    const int row = static_cast<int>(sy);
    Mark(row);
    const int offset = row * platform::kBytesPerRow + static_cast<int>(sx >> 3);
    const std::uint8_t mask = 0x80 >> (sx & 7);
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      std::uint8_t& byte = planes_[k][offset];
      byte = (colour >> k) & 1 ? byte | mask : byte & ~mask;
    }
  }

  // Pixels x1..x2 of row y in viewport coordinates, combined by `op`.
  void Span(std::int64_t y, std::int64_t x1, std::int64_t x2, const SpanInk& ink, RasterOp op) {
    const std::int64_t sy = y + origin_y_;
    if (sy < clip_.top || sy > clip_.bottom) return;
    const std::int64_t from = std::max<std::int64_t>(x1 + origin_x_, clip_.left);
    const std::int64_t to = std::min<std::int64_t>(x2 + origin_x_, clip_.right);
    if (from > to) return;
    const int row = static_cast<int>(sy);
    Mark(row);
    const int left = static_cast<int>(from);
    const int right = static_cast<int>(to);
    const int first = left >> 3;
    const int last = right >> 3;
    std::uint8_t first_mask = 0xFF >> (left & 7);
    const std::uint8_t last_mask = static_cast<std::uint8_t>(0xFF << (7 - (right & 7)));
    if (first == last) first_mask &= last_mask;
    const int offset = row * platform::kBytesPerRow;
    if (ink.row[0] == nullptr) {
      const std::array<std::uint8_t, 4> fill = ink.fill;
      for (int k = 0; k < platform::kPlaneCount; ++k) {
        WriteBytes(planes_[k] + offset, first, last, first_mask, last_mask, op,
                   [source = fill[k]](int) { return source; });
      }
    } else {
      const std::array<const std::uint8_t*, 4> rows = ink.row;
      for (int k = 0; k < platform::kPlaneCount; ++k) {
        WriteBytes(planes_[k] + offset, first, last, first_mask, last_mask, op,
                   [source = rows[k]](int b) { return source[b]; });
      }
    }
  }

  // Whether the box left..right x top..bottom in viewport coordinates lies
  // wholly inside the clip rectangle, so that a shape in it may be written
  // through Unclipped.
  bool Contains(std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom) const {
    return left + origin_x_ >= clip_.left && right + origin_x_ <= clip_.right &&
           top + origin_y_ >= clip_.top && bottom + origin_y_ <= clip_.bottom;
  }
  int origin_x() const { return origin_x_; }
  int origin_y() const { return origin_y_; }

  // A writer without clip tests for a shape inside the clip rectangle that
  // writes screen rows first_row..last_row, which are marked here once.
  template <RasterOp kOp>
  UnclippedWriter<kOp> Unclipped(const SpanInk& ink, int first_row, int last_row) {
    Mark(first_row);
    Mark(last_row);
    return UnclippedWriter<kOp>(planes_, ink.fill);
  }

 private:
  // Bytes first..last of one plane row; the masks keep the pixels outside
  // the span (first_mask already holds last_mask when first == last).
  template <typename Source>
  static void WriteBytes(std::uint8_t* target, int first, int last, std::uint8_t first_mask,
                         std::uint8_t last_mask, RasterOp op, Source source) {
    target[first] = raster_detail::Masked(op, target[first], source(first), first_mask);
    if (first == last) return;
    for (int b = first + 1; b < last; ++b) {
      target[b] = raster_detail::Combine(op, target[b], source(b));
    }
    target[last] = raster_detail::Masked(op, target[last], source(last), last_mask);
  }

  void Mark(int row) {
    marked_first_ = std::min(marked_first_, row);
    marked_last_ = std::max(marked_last_, row);
  }

  platform::Vga& vga_;
  const int origin_x_;
  const int origin_y_;
  const Graphics::ClipRect clip_;
  const std::array<std::uint8_t*, platform::kPlaneCount> planes_;
  int marked_first_ = platform::kScreenHeight;
  int marked_last_ = -1;
};

}  // namespace graphics
