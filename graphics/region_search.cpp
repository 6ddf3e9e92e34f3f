// The flood fill's region search, a pixel run at a time. It keeps its own
// bitmap of open pixels (inside the bounds, not the border colour, not yet
// visited), 64 pixels to a word, so runs are found with bit scans instead of
// pixel by pixel.
#include "graphics/region_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace graphics {
namespace {

constexpr int kWordsPerRow = platform::kScreenWidth / 64;

// Word w of a row holds pixels 64w..64w + 63, the leftmost in bit 63, as the
// planes hold them in bit 7 of each byte.
class OpenPixels {
 public:
  OpenPixels(const platform::Vga& vga, SearchBounds bounds, int border)
      : words_(static_cast<std::size_t>(kWordsPerRow) * platform::kScreenHeight, 0) {
    const std::array<std::uint8_t, platform::kBytesPerRow> inside = InsideMasks(bounds);
    for (int y = bounds.top; y <= bounds.bottom; ++y) {
      std::uint8_t row[platform::kBytesPerRow];
      const int offset = y * platform::kBytesPerRow;
      for (int b = 0; b < platform::kBytesPerRow; ++b) {
        // A bit stays set where the pixel's colour equals the border colour.
        std::uint8_t border_bits = 0xFF;
        for (int k = 0; k < platform::kPlaneCount; ++k) {
          const std::uint8_t plane = vga.PlaneData(k)[offset + b];
          border_bits &= (border >> k) & 1 ? plane : static_cast<std::uint8_t>(~plane);
        }
        row[b] = static_cast<std::uint8_t>(~border_bits & inside[b]);
      }
      for (int w = 0; w < kWordsPerRow; ++w) {
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word = (word << 8) | row[w * 8 + i];
        words_[Index(y, w)] = word;
      }
    }
  }

  bool IsOpen(int x, int y) const { return (words_[Index(y, x >> 6)] << (x & 63)) >> 63; }

  // The last open pixel of the run that goes right from the open pixel x.
  int RunEnd(int x, int y) const {
    int w = x >> 6;
    const int bit = x & 63;
    int run = std::countl_one(words_[Index(y, w)] << bit);
    if (run < 64 - bit) return x + run - 1;
    while (++w < kWordsPerRow) {
      run = std::countl_one(words_[Index(y, w)]);
      if (run < 64) return w * 64 + run - 1;
    }
    return platform::kScreenWidth - 1;
  }

  // The first open pixel of the run that goes left from the open pixel x.
  int RunStart(int x, int y) const {
    int w = x >> 6;
    const int bit = x & 63;
    int run = std::countr_one(words_[Index(y, w)] >> (63 - bit));
    if (run < bit + 1) return x - run + 1;
    while (--w >= 0) {
      run = std::countr_one(words_[Index(y, w)]);
      if (run < 64) return w * 64 + 64 - run;
    }
    return 0;
  }

  // The first open pixel in x..limit of row y, or -1.
  int NextOpen(int x, int limit, int y) const {
    int w = x >> 6;
    std::uint64_t word = words_[Index(y, w)] & (~std::uint64_t{0} >> (x & 63));
    while (true) {
      if (word != 0) {
        const int found = w * 64 + std::countl_zero(word);
        return found <= limit ? found : -1;
      }
      if (++w > (limit >> 6)) return -1;
      word = words_[Index(y, w)];
    }
  }

  void Close(int left, int right, int y) {
    for (int w = left >> 6; w <= right >> 6; ++w) {
      const int from = std::max(left - w * 64, 0);
      const int to = std::min(right - w * 64, 63);
      const std::uint64_t run = (~std::uint64_t{0} >> from) & (~std::uint64_t{0} << (63 - to));
      words_[Index(y, w)] &= ~run;
    }
  }

 private:
  static std::size_t Index(int y, int w) {
    return static_cast<std::size_t>(y) * kWordsPerRow + static_cast<std::size_t>(w);
  }

  // The pixels of each byte column that lie between the left and right bounds.
  static std::array<std::uint8_t, platform::kBytesPerRow> InsideMasks(SearchBounds bounds) {
    std::array<std::uint8_t, platform::kBytesPerRow> masks{};
    for (int x = bounds.left; x <= bounds.right; ++x) masks[x >> 3] |= 0x80 >> (x & 7);
    return masks;
  }

  std::vector<std::uint64_t> words_;
};

struct Seed {
  int x;
  int y;
};

}  // namespace

std::vector<Span> SearchRegion(const platform::Vga& vga, SearchBounds bounds, int seed_x,
                               int seed_y, int border) {
  std::vector<Span> region;
  bounds.left = std::max(bounds.left, 0);
  bounds.top = std::max(bounds.top, 0);
  bounds.right = std::min(bounds.right, platform::kScreenWidth - 1);
  bounds.bottom = std::min(bounds.bottom, platform::kScreenHeight - 1);
  if (seed_x < bounds.left || seed_x > bounds.right || seed_y < bounds.top ||
      seed_y > bounds.bottom) {
    return region;
  }
  OpenPixels open(vga, bounds, border & 15);
  std::vector<Seed> pending{{seed_x, seed_y}};
  while (!pending.empty()) {
    const Seed seed = pending.back();
    pending.pop_back();
    if (!open.IsOpen(seed.x, seed.y)) continue;
    const int left = open.RunStart(seed.x, seed.y);
    const int right = open.RunEnd(seed.x, seed.y);
    open.Close(left, right, seed.y);
    region.push_back({seed.y, left, right});
    // Every run above and below that touches this one is connected to it.
    for (const int y : {seed.y - 1, seed.y + 1}) {
      if (y < bounds.top || y > bounds.bottom) continue;
      int x = left;
      while ((x = open.NextOpen(x, right, y)) >= 0) {
        pending.push_back({x, y});
        x = open.RunEnd(x, y) + 1;
        if (x > right) break;
      }
    }
  }
  return region;
}

}  // namespace graphics
