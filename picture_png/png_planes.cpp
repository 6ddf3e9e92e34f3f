#include "picture_png/png_planes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace picture_png {
namespace {

// A plane byte spread over the four packed bytes of its eight pixels: the
// pixel of bit 7 - i lands in bit 0 of its half, the high half of byte
// i / 2 for an even i. Shifted by k, it gives plane k's bit of each pixel.
constexpr std::array<std::uint32_t, 256> kSpread = [] {
  std::array<std::uint32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    std::uint32_t spread = 0;
    for (int i = 0; i < 8; ++i) {
      if (byte & (0x80 >> i)) spread |= 1u << (8 * (i / 2) + (i % 2 == 0 ? 4 : 0));
    }
    table[byte] = spread;
  }
  return table;
}();

int PixelOf(const pcx::PcxConstPlanes& planes, std::size_t offset, std::uint8_t mask) {
  int colour = 0;
  for (int k = 0; k < pcx::kPcxPlanes; ++k) {
    if (planes[k][offset] & mask) colour |= 1 << k;
  }
  return colour;
}

// Eight indexes, bit 0 of each, gathered into one plane byte with the
// first index in bit 7: the multiply moves bit 8i to bit 63 - i and no sum
// of the other products reaches the top byte.
std::uint8_t GatherBit(std::uint64_t eight_indexes, int k) {
  const std::uint64_t bits = (eight_indexes >> k) & 0x0101010101010101ull;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ull) >> 56);
}

}  // namespace

void PngPackRow(const pcx::PcxConstPlanes& planes, const pcx::PcxArea& area, int y,
                std::span<std::uint8_t> row) {
  const int width = area.x2 - area.x1 + 1;
  const std::size_t packed = static_cast<std::size_t>(width + 1) / 2;
  const std::size_t line = static_cast<std::size_t>(y) * pcx::kPcxRowBytes;
  if (area.x1 % 8 == 0) {
    // Eight pixels, four packed bytes, a plane byte at a time.
    const std::size_t first = line + static_cast<std::size_t>(area.x1 / 8);
    for (std::size_t out = 0, column = 0; out < packed; out += 4, ++column) {
      const std::size_t at = first + column;
      const std::uint32_t four = kSpread[planes[0][at]] | kSpread[planes[1][at]] << 1 |
                                 kSpread[planes[2][at]] << 2 | kSpread[planes[3][at]] << 3;
      for (std::size_t b = 0; b < 4 && out + b < packed; ++b)
        row[out + b] = static_cast<std::uint8_t>(four >> (8 * b));
    }
  } else {
    std::fill(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(packed), 0);
    for (int i = 0; i < width; ++i) {
      const int x = area.x1 + i;
      const int colour = PixelOf(planes, line + static_cast<std::size_t>(x / 8),
                                 static_cast<std::uint8_t>(0x80 >> (x % 8)));
      row[static_cast<std::size_t>(i / 2)] |=
          static_cast<std::uint8_t>(i % 2 == 0 ? colour << 4 : colour);
    }
  }
  if (width % 2 == 1) row[packed - 1] &= 0xF0;
}

void PngPutIndexes(std::span<const std::uint8_t> indexes, int width, int height,
                   const pcx::PcxPlanes& planes, int x1, int y1) {
  const int left = std::max(x1, 0);
  const int right = std::min(x1 + width, pcx::kPcxMaxWidth);  // exclusive
  const int top = std::max(y1, 0);
  const int bottom = std::min(y1 + height, pcx::kPcxMaxHeight);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* source =
        indexes.data() + static_cast<std::size_t>(y - y1) * static_cast<std::size_t>(width);
    const std::size_t line = static_cast<std::size_t>(y) * pcx::kPcxRowBytes;
    int x = left;
    // Whole plane bytes eight pixels at a time; the ragged ends a pixel at a
    // time, the pixels beside them kept.
    while (x < right) {
      if (x % 8 == 0 && x + 8 <= right) {
        const std::uint8_t* eight = source + (x - x1);
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word |= std::uint64_t{eight[i]} << (8 * i);
        const std::size_t at = line + static_cast<std::size_t>(x / 8);
        for (int k = 0; k < pcx::kPcxPlanes; ++k) planes[k][at] = GatherBit(word, k);
        x += 8;
        continue;
      }
      const int colour = source[x - x1];
      const std::size_t at = line + static_cast<std::size_t>(x / 8);
      const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
      for (int k = 0; k < pcx::kPcxPlanes; ++k) {
        std::uint8_t& byte = planes[k][at];
        byte = (colour >> k) & 1 ? static_cast<std::uint8_t>(byte | mask)
                                 : static_cast<std::uint8_t>(byte & ~mask);
      }
      ++x;
    }
  }
}

}  // namespace picture_png
