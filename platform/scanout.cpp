#include "platform/scanout.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// Byte lane i of kSpread[b] holds bit 7 - i of b: eight pixels' bits of one
// plane, one to a byte, leftmost first.
constexpr std::array<std::uint64_t, 256> MakeSpread() {
  std::array<std::uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    std::uint64_t lanes = 0;
    for (int i = 0; i < 8; ++i) {
      if (b & (0x80 >> i)) lanes |= std::uint64_t{1} << (8 * i);
    }
    table[b] = lanes;
  }
  return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

// Eight palette indexes of one byte column, one to a byte lane.
inline std::uint64_t Indexes(const std::uint8_t* const planes[4], int column) {
  return kSpread[planes[0][column]] | (kSpread[planes[1][column]] << 1) |
         (kSpread[planes[2][column]] << 2) | (kSpread[planes[3][column]] << 3);
}

void ConvertRow(const Vga& vga, const ShownPalette& palette, int row, std::uint32_t* out) {
  const std::size_t base = static_cast<std::size_t>(row) * kBytesPerRow;
  const std::uint8_t* const planes[4] = {vga.PlaneData(0) + base, vga.PlaneData(1) + base,
                                         vga.PlaneData(2) + base, vga.PlaneData(3) + base};
  for (int column = 0; column < kBytesPerRow; ++column) {
    const std::uint64_t indexes = Indexes(planes, column);
    // Lane 2i becomes (index 2i << 4) | index 2i+1.
    const std::uint64_t pairs = (indexes << 4) | (indexes >> 8);
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t two = palette.pair[(pairs >> (16 * i)) & 0xFF];
      std::memcpy(out + 2 * i, &two, sizeof two);
    }
    out += 8;
  }
}

// The same at twice the size: each pixel stored twice in one 64-bit store.
void ConvertRowDoubled(const Vga& vga, const ShownPalette& palette, int row, std::uint32_t* out) {
  const std::size_t base = static_cast<std::size_t>(row) * kBytesPerRow;
  const std::uint8_t* const planes[4] = {vga.PlaneData(0) + base, vga.PlaneData(1) + base,
                                         vga.PlaneData(2) + base, vga.PlaneData(3) + base};
  for (int column = 0; column < kBytesPerRow; ++column) {
    const std::uint64_t indexes = Indexes(planes, column);
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t two = palette.pair[((indexes >> (8 * i)) & 0x0F) * 0x11];
      std::memcpy(out + 2 * i, &two, sizeof two);
    }
    out += 16;
  }
}

#if defined(__x86_64__)
// Sixteen byte columns (128 pixels) at a time: for each bit position the
// four planes give sixteen pixel indexes, a byte transpose puts them in
// screen order, and table look-ups turn them into pixels.
__attribute__((target("ssse3"))) void ConvertRowSsse3(const Vga& vga, const ShownPalette& palette,
                                                      int row, std::uint32_t* out, int scale) {
  const std::size_t base = static_cast<std::size_t>(row) * kBytesPerRow;
  const __m128i tables[4] = {
      _mm_load_si128(reinterpret_cast<const __m128i*>(palette.bytes[0].data())),
      _mm_load_si128(reinterpret_cast<const __m128i*>(palette.bytes[1].data())),
      _mm_load_si128(reinterpret_cast<const __m128i*>(palette.bytes[2].data())),
      _mm_load_si128(reinterpret_cast<const __m128i*>(palette.bytes[3].data()))};
  const __m128i plane_bit[4] = {_mm_set1_epi8(1), _mm_set1_epi8(2), _mm_set1_epi8(4),
                                _mm_set1_epi8(8)};
  for (int column = 0; column < kBytesPerRow; column += 16) {
    __m128i planes[4];
    for (int k = 0; k < 4; ++k) {
      planes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(vga.PlaneData(k) + base + column));
    }
    // v[j] lane c: the index of pixel j of byte column c (bit 7 - j).
    __m128i v[8];
    for (int j = 0; j < 8; ++j) {
      __m128i index = _mm_setzero_si128();
      for (int k = 0; k < 4; ++k) {
        const int shift = 7 - j - k;
        const __m128i moved = shift >= 0 ? _mm_srli_epi16(planes[k], shift)
                                         : _mm_slli_epi16(planes[k], -shift);
        index = _mm_or_si128(index, _mm_and_si128(moved, plane_bit[k]));
      }
      v[j] = index;
    }
    __m128i a[8];
    for (int j = 0; j < 4; ++j) {
      a[2 * j] = _mm_unpacklo_epi8(v[2 * j], v[2 * j + 1]);
      a[2 * j + 1] = _mm_unpackhi_epi8(v[2 * j], v[2 * j + 1]);
    }
    // e: pixels 0..3 of four columns each; f: pixels 4..7.
    const __m128i e[4] = {_mm_unpacklo_epi16(a[0], a[2]), _mm_unpackhi_epi16(a[0], a[2]),
                          _mm_unpacklo_epi16(a[1], a[3]), _mm_unpackhi_epi16(a[1], a[3])};
    const __m128i f[4] = {_mm_unpacklo_epi16(a[4], a[6]), _mm_unpackhi_epi16(a[4], a[6]),
                          _mm_unpacklo_epi16(a[5], a[7]), _mm_unpackhi_epi16(a[5], a[7])};
    for (int q = 0; q < 8; ++q) {
      // Sixteen pixels in screen order: columns 2q and 2q + 1.
      const __m128i indexes =
          q % 2 == 0 ? _mm_unpacklo_epi32(e[q / 2], f[q / 2]) : _mm_unpackhi_epi32(e[q / 2], f[q / 2]);
      const __m128i c0 = _mm_shuffle_epi8(tables[0], indexes);
      const __m128i c1 = _mm_shuffle_epi8(tables[1], indexes);
      const __m128i c2 = _mm_shuffle_epi8(tables[2], indexes);
      const __m128i c3 = _mm_shuffle_epi8(tables[3], indexes);
      const __m128i lo01 = _mm_unpacklo_epi8(c0, c1);
      const __m128i hi01 = _mm_unpackhi_epi8(c0, c1);
      const __m128i lo23 = _mm_unpacklo_epi8(c2, c3);
      const __m128i hi23 = _mm_unpackhi_epi8(c2, c3);
      const __m128i pixels[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                                 _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
      for (const __m128i& four : pixels) {
        if (scale == 2) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(four, four));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi32(four, four));
          out += 8;
        } else {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
          out += 4;
        }
      }
    }
  }
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// One row at scale 1 or 2, the fastest way this processor allows.
void ConvertRowScaled(const Vga& vga, const ShownPalette& palette, int row, std::uint32_t* out,
                      int scale, ScanOutPath path) {
#if defined(__x86_64__)
  if (path == ScanOutPath::Fastest && HasSsse3()) {
    ConvertRowSsse3(vga, palette, row, out, scale);
    return;
  }
#endif
  if (scale == 2) {
    ConvertRowDoubled(vga, palette, row, out);
  } else {
    ConvertRow(vga, palette, row, out);
  }
}

}  // namespace

ShownPalette MakeShownPalette(const Vga& vga, PixelFormatter formatter, const void* format) {
  ShownPalette palette{};
  for (int i = 0; i < 16; ++i) {
    const DacColour c = vga.ShownColour(i);
    // 6-bit DAC levels to 8 bits, so that 63 is full white.
    auto widen = [](std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
    palette.single[i] = formatter(widen(c.red), widen(c.green), widen(c.blue), format);
  }
  // Little-endian: the left pixel is the lower half.
  for (int pair = 0; pair < 256; ++pair) {
    palette.pair[pair] = palette.single[pair >> 4] |
                         (std::uint64_t{palette.single[pair & 0x0F]} << 32);
  }
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 16; ++i) {
      palette.bytes[b][i] = static_cast<std::uint8_t>(palette.single[i] >> (8 * b));
    }
  }
  return palette;
}

void ScanOutRows(const Vga& vga, const ShownPalette& palette, int first_row, int last_row,
                 int scale, std::uint8_t* target, int pitch_bytes, ScanOutPath path) {
  std::uint32_t line[kScreenWidth];
  const int width_bytes = kScreenWidth * scale * 4;
  for (int row = first_row; row <= last_row; ++row) {
    std::uint8_t* first_copy = target + static_cast<std::ptrdiff_t>(row) * scale * pitch_bytes;
    auto* out = reinterpret_cast<std::uint32_t*>(first_copy);
    if (scale <= 2) {
      ConvertRowScaled(vga, palette, row, out, scale, path);
    } else {
      ConvertRowScaled(vga, palette, row, line, 1, path);
      for (int x = 0; x < kScreenWidth; ++x) {
        for (int s = 0; s < scale; ++s) *out++ = line[x];
      }
    }
    for (int s = 1; s < scale; ++s) std::memcpy(first_copy + s * pitch_bytes, first_copy, width_bytes);
  }
}

}  // namespace platform
