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
#include <cstdint>

#include "app/graphics/graphics.h"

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
