#include "tools/pixel_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/picture_store.h"
#include "platform/vga.h"

namespace tools {
namespace {

static_assert(std::endian::native == std::endian::little,
              "eight pixel bytes are handled as one little-endian word");

constexpr widgets::Region kWindow = app::layout::kCanvasWindow;
constexpr std::size_t kHeaderBytes = 4;

// An image byte of one plane spread over eight pixel bytes: byte j of the
// word holds the bit of the j-th pixel (bit 7 - j of the image byte).
constexpr std::array<std::uint64_t, 256> BuildSpread() {
  std::array<std::uint64_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    std::uint64_t word = 0;
    for (unsigned j = 0; j < 8; ++j)
      word |= static_cast<std::uint64_t>((b >> (7 - j)) & 1) << (8 * j);
    table[b] = word;
  }
  return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = BuildSpread();

// Bit k of eight pixel bytes gathered into one image byte, the first pixel
// in bit 7.
inline std::uint8_t Gather(std::uint64_t pixels, int k) {
  constexpr std::uint64_t kLow = 0x0101010101010101ull;
  constexpr std::uint64_t kMagic = 0x8040201008040201ull;
  return static_cast<std::uint8_t>((((pixels >> k) & kLow) * kMagic) >> 56);
}

// The graphics library stores no screen image of 64 KB or more, so the
// window part of a block moves as bands of whole rows, each band's image
// at most this large: 204 rows of the full width.
constexpr std::size_t kLargestImage = 65535;

std::size_t ImageBytes(int row_bytes, int rows) {
  return kHeaderBytes + 2 +
         4 * static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(rows);
}

int BandRows(int row_bytes, int rows) {
  const auto most = static_cast<int>((kLargestImage - kHeaderBytes - 2) /
                                     (4 * static_cast<std::size_t>(row_bytes)));
  return std::min(most, rows);
}

}  // namespace

PixelBlock::PixelBlock(app::App& app, int left, int top, int right, int bottom)
    : left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      stride_(static_cast<std::size_t>((right - left + 1 + 7) / 8 * 8 + 8)),
      pixels_(stride_ * static_cast<std::size_t>(bottom - top + 1)) {
  const Area w = ClipToCanvas(left, top, right, bottom);
  if (!w.empty()) {
    const int width = w.right - w.left + 1;
    const int row_bytes = (width + 7) / 8;
    const int band = BandRows(row_bytes, w.bottom - w.top + 1);
    std::vector<std::uint8_t> image(ImageBytes(row_bytes, band));
    for (int band_top = w.top; band_top <= w.bottom; band_top += band) {
      const int band_bottom = std::min(w.bottom, band_top + band - 1);
      app.g.getimage(w.left, band_top, w.right, band_bottom, image.data());
      const std::uint8_t* in = image.data() + kHeaderBytes;
      for (int y = band_top; y <= band_bottom; ++y) {
        std::uint8_t* out = &At(w.left, y);
        for (int q = 0; q < row_bytes; ++q) {
          const std::uint64_t word = kSpread[in[q]] | kSpread[in[row_bytes + q]] << 1 |
                                     kSpread[in[2 * row_bytes + q]] << 2 |
                                     kSpread[in[3 * row_bytes + q]] << 3;
          std::memcpy(out + 8 * q, &word, 8);
        }
        in += 4 * row_bytes;
      }
    }
  }
  // Rows outside the window, and columns off the screen (which read 0).
  for (int y = top; y <= bottom; ++y) {
    const bool window_row = !w.empty() && y >= w.top && y <= w.bottom;
    for (int x = left; x <= right; ++x) {
      if (window_row && x == w.left) {
        x = w.right;  // the image gave these
        continue;
      }
      At(x, y) = static_cast<std::uint8_t>(app::GetPicturePixel(app, x, y));
    }
  }
}

void PixelBlock::Write(app::App& app, int l, int t, int r, int b) const {
  l = std::max(l, left_);
  t = std::max(t, top_);
  r = std::min(r, right_);
  b = std::min(b, bottom_);
  if (l > r || t > b) return;
  const Area w = ClipToCanvas(l, t, r, b);
  if (!w.empty()) {
    const int width = w.right - w.left + 1;
    const int row_bytes = (width + 7) / 8;
    const int band = BandRows(row_bytes, w.bottom - w.top + 1);
    std::vector<std::uint8_t> image(ImageBytes(row_bytes, band));
    image[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
    image[1] = static_cast<std::uint8_t>((width - 1) >> 8);
    const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (row_bytes * 8 - width));
    for (int band_top = w.top; band_top <= w.bottom; band_top += band) {
      const int height = std::min(w.bottom - band_top + 1, band);
      image[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
      image[3] = static_cast<std::uint8_t>((height - 1) >> 8);
      std::uint8_t* out = image.data() + kHeaderBytes;
      for (int y = band_top; y < band_top + height; ++y) {
        const std::uint8_t* in = &pixels_[Index(w.left, y)];
        for (int q = 0; q < row_bytes; ++q) {
          std::uint64_t word = 0;
          std::memcpy(&word, in + 8 * q, 8);
          for (int k = 0; k < 4; ++k) out[k * row_bytes + q] = Gather(word, k);
        }
        for (int k = 0; k < 4; ++k) out[k * row_bytes + row_bytes - 1] &= tail;
        out += 4 * row_bytes;
      }
      // The last band may hold fewer rows than the buffer has room for.
      app.g.putimage(w.left, band_top, std::span(image.data(), ImageBytes(row_bytes, height)),
                     graphics::PutOp::Copy);
    }
  }
  for (int y = t; y <= b; ++y) {
    const bool window_row = !w.empty() && y >= w.top && y <= w.bottom;
    for (int x = l; x <= r; ++x) {
      if (window_row && x == w.left) {
        x = w.right;  // the images wrote these
        continue;
      }
      // Points off the screen's columns stay unwritten; the picture store
      // refuses rows off the picture.
      if (x < 0 || x >= platform::kScreenWidth) continue;
      if (y >= kWindow.y1 && y <= kWindow.y2) continue;
      app::PutPicturePixel(app, x, y, At(x, y));
    }
  }
}

}  // namespace tools
