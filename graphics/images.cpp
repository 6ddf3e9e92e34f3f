// Screen images: imagesize, getimage and putimage. The record is two 16-bit
// little-endian words, width - 1 and height - 1, then for each row the four
// planes (plane 0 first) of ((width + 7) / 8) bytes each, bit 7 the leftmost
// pixel and the unused low bits of a row's last byte 0, then two bytes of 0.
// The icon sheet is stored in exactly this layout.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "graphics/choke_points.h"
#include "graphics/graphics.h"

namespace graphics {
namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::int64_t kImageLimit = 65536;

std::int64_t ImageBytes(std::int64_t width_minus_one, std::int64_t height_minus_one) {
  return (width_minus_one + 8) / 8 * 4 * (height_minus_one + 1) + 6;
}

}  // namespace

unsigned Graphics::imagesize(int x1, int y1, int x2, int y2) const {
  const std::int64_t bytes = ImageBytes(std::abs(static_cast<std::int64_t>(x2) - x1),
                                        std::abs(static_cast<std::int64_t>(y2) - y1));
  return bytes >= kImageLimit ? 0 : static_cast<unsigned>(bytes);
}

void Graphics::getimage(int left, int top, int right, int bottom, std::uint8_t* image) const {
  // A rectangle whose image imagesize cannot give is not stored: the caller
  // could not have known how large a block to provide.
  // Nor is one too wide for its header's width word.
  if (imagesize(left, top, right, bottom) == 0) return;
  const std::int64_t l = std::min(left, right);
  const std::int64_t t = std::min(top, bottom);
  const std::int64_t wide = std::abs(static_cast<std::int64_t>(right) - left) + 1;
  if (wide > 0x10000) return;
  const int width = static_cast<int>(wide);
  const int height = static_cast<int>(std::abs(static_cast<std::int64_t>(bottom) - top) + 1);
  const int row_bytes = (width + 7) / 8;
  image[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  image[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  image[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  image[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  std::uint8_t* out = image + kHeaderBytes;
  const std::int64_t screen_x = l + viewport_.left;
  const std::int64_t first_column = screen_x >> 3;  // rounds down, also left of the screen
  const int shift = static_cast<int>(screen_x & 7);
  const std::uint8_t last_mask = static_cast<std::uint8_t>(0xFF << (row_bytes * 8 - width));
  for (int i = 0; i < height; ++i) {
    const std::int64_t screen_y = t + viewport_.top + i;
    const bool on_screen = screen_y >= 0 && screen_y < platform::kScreenHeight;
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      const std::uint8_t* plane =
          on_screen ? vga_.PlaneData(k) + screen_y * platform::kBytesPerRow : nullptr;
      // Pixels off the screen read as colour 0.
      auto screen_byte = [plane](std::int64_t column) -> unsigned {
        return plane != nullptr && column >= 0 && column < platform::kBytesPerRow ? plane[column]
                                                                                  : 0u;
      };
      for (int q = 0; q < row_bytes; ++q) {
        unsigned bits = screen_byte(first_column + q) << shift;
        if (shift != 0) bits |= screen_byte(first_column + q + 1) >> (8 - shift);
        out[q] = static_cast<std::uint8_t>(bits);
      }
      out[row_bytes - 1] &= last_mask;
      out += row_bytes;
    }
  }
  out[0] = 0;
  out[1] = 0;
}

void Graphics::putimage(int left, int top, std::span<const std::uint8_t> image, PutOp op) {
  if (image.size() < kHeaderBytes) return;
  SpanWriter out(*this);
  const int width = (image[0] | image[1] << 8) + 1;
  const int height = (image[2] | image[3] << 8) + 1;
  const int row_bytes = (width + 7) / 8;
  const std::int64_t screen_x = static_cast<std::int64_t>(left) + viewport_.left;
  const std::int64_t screen_y = static_cast<std::int64_t>(top) + viewport_.top;
  // An image that would begin left of or above the clip rectangle is not
  // drawn at all; one running over its right or bottom edge is cut there.
  if (screen_x < clip_.left || screen_y < clip_.top) return;
  if (screen_x > clip_.right || screen_y > clip_.bottom) return;
  const int first_column = static_cast<int>(screen_x >> 3);
  const int last_column = static_cast<int>(
      std::min<std::int64_t>((screen_x + width - 1) >> 3, platform::kBytesPerRow - 1));
  const int shift = static_cast<int>(screen_x & 7);
  const RasterOp rop = op == PutOp::Xor   ? RasterOp::Xor
                       : op == PutOp::Or  ? RasterOp::Or
                       : op == PutOp::And ? RasterOp::And
                                          : RasterOp::Copy;
  const std::uint8_t invert = op == PutOp::Not ? 0xFF : 0x00;
  std::array<std::array<std::uint8_t, platform::kBytesPerRow>, platform::kPlaneCount> aligned{};
  SpanInk ink;
  for (int k = 0; k < platform::kPlaneCount; ++k) ink.row[k] = aligned[k].data();
  const std::uint8_t* in = image.data() + kHeaderBytes;
  const std::int64_t held_rows =
      static_cast<std::int64_t>(image.size() - kHeaderBytes) / (4 * row_bytes);
  const int rows = static_cast<int>(
      std::min({static_cast<std::int64_t>(height), clip_.bottom - screen_y + 1, held_rows}));
  for (int i = 0; i < rows; ++i) {
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      const std::uint8_t* source = in + (static_cast<std::size_t>(i) * 4 + k) * row_bytes;
      auto image_byte = [source, row_bytes](int q) -> unsigned {
        return q >= 0 && q < row_bytes ? source[q] : 0u;
      };
      for (int b = first_column; b <= last_column; ++b) {
        const int q = b - first_column;
        unsigned bits = image_byte(q) >> shift;
        if (shift != 0) bits |= image_byte(q - 1) << (8 - shift);
        aligned[k][b] = static_cast<std::uint8_t>(bits ^ invert);
      }
    }
    out.Span(static_cast<std::int64_t>(top) + i, left, static_cast<std::int64_t>(left) + width - 1,
             ink, rop);
  }
}

}  // namespace graphics
