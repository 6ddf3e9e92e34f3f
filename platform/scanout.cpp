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

// Puts a converted row (scale 1) or its doubled form with the copy below it
// (scale 2) at out.
using RowConverter = void (*)(const Vga& vga, const ShownPalette& palette, int row,
                              std::uint32_t* out, std::ptrdiff_t pitch_bytes);

std::uint32_t* NextRow(std::uint32_t* out, std::ptrdiff_t pitch_bytes) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + pitch_bytes);
}

template <int kScale>
void ConvertRowPortable(const Vga& vga, const ShownPalette& palette, int row, std::uint32_t* out,
                        std::ptrdiff_t pitch_bytes) {
  if constexpr (kScale == 1) {
    ConvertRow(vga, palette, row, out);
  } else {
    ConvertRowDoubled(vga, palette, row, out);
    std::memcpy(NextRow(out, pitch_bytes), out, sizeof(std::uint32_t) * kScreenWidth * 2);
  }
}

#if defined(__x86_64__)
// The vector operations, overloaded on the vector type, each compiled for the
// instruction set its width needs. They are forced inline so that a vector
// value never crosses a call, not even at -O0: passing a 256-bit value to or
// from a function compiled without AVX would change the calling convention.
#define SCANOUT_SSSE3 __attribute__((target("ssse3"), always_inline)) inline
#define SCANOUT_AVX2 __attribute__((target("avx2"), always_inline)) inline

SCANOUT_SSSE3 void Load(__m128i* v, const std::uint8_t* bytes) {
  *v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}
SCANOUT_SSSE3 void LoadTable(__m128i* v, const std::array<std::uint8_t, 16>& table) {
  *v = _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()));
}
SCANOUT_SSSE3 void Splat(__m128i* v, int byte) {
  *v = _mm_set1_epi8(static_cast<char>(byte));
}
SCANOUT_SSSE3 __m128i ShiftRight16(__m128i v, int bits) {
  return _mm_srli_epi16(v, bits);
}
SCANOUT_SSSE3 __m128i ShiftLeft16(__m128i v, int bits) {
  return _mm_slli_epi16(v, bits);
}
SCANOUT_SSSE3 __m128i And(__m128i a, __m128i b) {
  return _mm_and_si128(a, b);
}
SCANOUT_SSSE3 __m128i Or(__m128i a, __m128i b) {
  return _mm_or_si128(a, b);
}
SCANOUT_SSSE3 __m128i UnpackLo8(__m128i a, __m128i b) {
  return _mm_unpacklo_epi8(a, b);
}
SCANOUT_SSSE3 __m128i UnpackHi8(__m128i a, __m128i b) {
  return _mm_unpackhi_epi8(a, b);
}
SCANOUT_SSSE3 __m128i UnpackLo16(__m128i a, __m128i b) {
  return _mm_unpacklo_epi16(a, b);
}
SCANOUT_SSSE3 __m128i UnpackHi16(__m128i a, __m128i b) {
  return _mm_unpackhi_epi16(a, b);
}
SCANOUT_SSSE3 __m128i UnpackLo32(__m128i a, __m128i b) {
  return _mm_unpacklo_epi32(a, b);
}
SCANOUT_SSSE3 __m128i UnpackHi32(__m128i a, __m128i b) {
  return _mm_unpackhi_epi32(a, b);
}
SCANOUT_SSSE3 __m128i Lookup(__m128i table, __m128i indexes) {
  return _mm_shuffle_epi8(table, indexes);
}
// Eight pixels in a row: four from first, then four from second.
SCANOUT_SSSE3 void StoreEight(std::uint32_t* out, std::ptrdiff_t, __m128i first, __m128i second) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), second);
}

// At 256 bits each 128-bit lane works on its own sixteen byte columns; the
// second lane's pixels go lane_step pixels further on.
SCANOUT_AVX2 void Load(__m256i* v, const std::uint8_t* bytes) {
  *v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}
SCANOUT_AVX2 void LoadTable(__m256i* v, const std::array<std::uint8_t, 16>& table) {
  *v = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table.data())));
}
SCANOUT_AVX2 void Splat(__m256i* v, int byte) {
  *v = _mm256_set1_epi8(static_cast<char>(byte));
}
SCANOUT_AVX2 __m256i ShiftRight16(__m256i v, int bits) {
  return _mm256_srli_epi16(v, bits);
}
SCANOUT_AVX2 __m256i ShiftLeft16(__m256i v, int bits) {
  return _mm256_slli_epi16(v, bits);
}
SCANOUT_AVX2 __m256i And(__m256i a, __m256i b) {
  return _mm256_and_si256(a, b);
}
SCANOUT_AVX2 __m256i Or(__m256i a, __m256i b) {
  return _mm256_or_si256(a, b);
}
SCANOUT_AVX2 __m256i UnpackLo8(__m256i a, __m256i b) {
  return _mm256_unpacklo_epi8(a, b);
}
SCANOUT_AVX2 __m256i UnpackHi8(__m256i a, __m256i b) {
  return _mm256_unpackhi_epi8(a, b);
}
SCANOUT_AVX2 __m256i UnpackLo16(__m256i a, __m256i b) {
  return _mm256_unpacklo_epi16(a, b);
}
SCANOUT_AVX2 __m256i UnpackHi16(__m256i a, __m256i b) {
  return _mm256_unpackhi_epi16(a, b);
}
SCANOUT_AVX2 __m256i UnpackLo32(__m256i a, __m256i b) {
  return _mm256_unpacklo_epi32(a, b);
}
SCANOUT_AVX2 __m256i UnpackHi32(__m256i a, __m256i b) {
  return _mm256_unpackhi_epi32(a, b);
}
SCANOUT_AVX2 __m256i Lookup(__m256i table, __m256i indexes) {
  return _mm256_shuffle_epi8(table, indexes);
}
// Each lane's eight pixels are regrouped into one 256-bit store.
SCANOUT_AVX2 void StoreEight(std::uint32_t* out, std::ptrdiff_t lane_step, __m256i first,
                             __m256i second) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_permute2x128_si256(first, second, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + lane_step),
                      _mm256_permute2x128_si256(first, second, 0x31));
}

// Sixteen byte columns (128 pixels) per 128-bit lane: for each bit position
// the four planes give sixteen pixel indexes, a byte transpose puts them in
// screen order, and table look-ups turn them into pixels. At scale 2 each
// pixel is stored twice, on this row and the next.
//
// The steps are written once for both widths as a macro: a template over the
// vector type loses the type's attributes, and a shared helper compiled
// without AVX could not hold a 256-bit value.
#define SCANOUT_DEFINE_CONVERT_BLOCK(kTarget, Vec)                                            \
  template <int kScale>                                                                       \
  __attribute__((target(kTarget), always_inline)) inline void ConvertBlock(                   \
      const std::uint8_t* const plane_rows[4], int column, const Vec tables[4],               \
      std::uint32_t* out, std::ptrdiff_t pitch_bytes) {                                       \
    constexpr std::ptrdiff_t kLaneStep = 16 * 8 * kScale;                                     \
    Vec planes[4];                                                                            \
    Vec plane_bit[4];                                                                         \
    for (int k = 0; k < 4; ++k) {                                                             \
      Load(&planes[k], plane_rows[k] + column);                                               \
      Splat(&plane_bit[k], 1 << k);                                                           \
    }                                                                                         \
    /* v[j] byte c: the index of pixel j of byte column c (bit 7 - j). */                     \
    Vec v[8];                                                                                 \
    for (int j = 0; j < 8; ++j) {                                                             \
      Splat(&v[j], 0);                                                                        \
      for (int k = 0; k < 4; ++k) {                                                           \
        const int shift = 7 - j - k;                                                          \
        const Vec moved =                                                                     \
            shift >= 0 ? ShiftRight16(planes[k], shift) : ShiftLeft16(planes[k], -shift);     \
        v[j] = Or(v[j], And(moved, plane_bit[k]));                                            \
      }                                                                                       \
    }                                                                                         \
    Vec a[8];                                                                                 \
    for (int j = 0; j < 4; ++j) {                                                             \
      a[2 * j] = UnpackLo8(v[2 * j], v[2 * j + 1]);                                           \
      a[2 * j + 1] = UnpackHi8(v[2 * j], v[2 * j + 1]);                                       \
    }                                                                                         \
    /* e: pixels 0..3 of four columns each; f: pixels 4..7. */                                \
    const Vec e[4] = {UnpackLo16(a[0], a[2]), UnpackHi16(a[0], a[2]), UnpackLo16(a[1], a[3]), \
                      UnpackHi16(a[1], a[3])};                                                \
    const Vec f[4] = {UnpackLo16(a[4], a[6]), UnpackHi16(a[4], a[6]), UnpackLo16(a[5], a[7]), \
                      UnpackHi16(a[5], a[7])};                                                \
    for (int q = 0; q < 8; ++q) {                                                             \
      /* Sixteen pixels in screen order: columns 2q and 2q + 1. */                            \
      const Vec indexes =                                                                     \
          q % 2 == 0 ? UnpackLo32(e[q / 2], f[q / 2]) : UnpackHi32(e[q / 2], f[q / 2]);       \
      const Vec c0 = Lookup(tables[0], indexes);                                              \
      const Vec c1 = Lookup(tables[1], indexes);                                              \
      const Vec c2 = Lookup(tables[2], indexes);                                              \
      const Vec c3 = Lookup(tables[3], indexes);                                              \
      const Vec lo01 = UnpackLo8(c0, c1);                                                     \
      const Vec hi01 = UnpackHi8(c0, c1);                                                     \
      const Vec lo23 = UnpackLo8(c2, c3);                                                     \
      const Vec hi23 = UnpackHi8(c2, c3);                                                     \
      const Vec pixels[4] = {UnpackLo16(lo01, lo23), UnpackHi16(lo01, lo23),                  \
                             UnpackLo16(hi01, hi23), UnpackHi16(hi01, hi23)};                 \
      if constexpr (kScale == 1) {                                                            \
        StoreEight(out, kLaneStep, pixels[0], pixels[1]);                                     \
        StoreEight(out + 8, kLaneStep, pixels[2], pixels[3]);                                 \
        out += 16;                                                                            \
      } else {                                                                                \
        for (const Vec& four : pixels) {                                                      \
          const Vec left = UnpackLo32(four, four);                                            \
          const Vec right = UnpackHi32(four, four);                                           \
          StoreEight(out, kLaneStep, left, right);                                            \
          StoreEight(NextRow(out, pitch_bytes), kLaneStep, left, right);                      \
          out += 8;                                                                           \
        }                                                                                     \
      }                                                                                       \
    }                                                                                         \
  }

SCANOUT_DEFINE_CONVERT_BLOCK("ssse3", __m128i)
SCANOUT_DEFINE_CONVERT_BLOCK("avx2", __m256i)

#undef SCANOUT_DEFINE_CONVERT_BLOCK
#undef SCANOUT_AVX2
#undef SCANOUT_SSSE3

void RowStarts(const Vga& vga, int row, const std::uint8_t* plane_rows[4]) {
  const std::size_t base = static_cast<std::size_t>(row) * kBytesPerRow;
  for (int k = 0; k < 4; ++k) plane_rows[k] = vga.PlaneData(k) + base;
}

template <int kScale>
__attribute__((target("ssse3"))) void ConvertRowSsse3(const Vga& vga, const ShownPalette& palette,
                                                      int row, std::uint32_t* out,
                                                      std::ptrdiff_t pitch_bytes) {
  const std::uint8_t* plane_rows[4];
  RowStarts(vga, row, plane_rows);
  __m128i tables[4];
  for (int b = 0; b < 4; ++b) LoadTable(&tables[b], palette.bytes[b]);
  for (int column = 0; column < kBytesPerRow; column += 16) {
    ConvertBlock<kScale>(plane_rows, column, tables, out + column * 8 * kScale, pitch_bytes);
  }
}

// A row's 80 byte columns: two 32-column blocks and one of 16.
template <int kScale>
__attribute__((target("avx2"))) void ConvertRowAvx2(const Vga& vga, const ShownPalette& palette,
                                                    int row, std::uint32_t* out,
                                                    std::ptrdiff_t pitch_bytes) {
  static_assert(kBytesPerRow == 2 * 32 + 16);
  const std::uint8_t* plane_rows[4];
  RowStarts(vga, row, plane_rows);
  __m256i wide_tables[4];
  __m128i tables[4];
  for (int b = 0; b < 4; ++b) {
    LoadTable(&wide_tables[b], palette.bytes[b]);
    LoadTable(&tables[b], palette.bytes[b]);
  }
  ConvertBlock<kScale>(plane_rows, 0, wide_tables, out, pitch_bytes);
  ConvertBlock<kScale>(plane_rows, 32, wide_tables, out + 32 * 8 * kScale, pitch_bytes);
  ConvertBlock<kScale>(plane_rows, 64, tables, out + 64 * 8 * kScale, pitch_bytes);
}
#endif

// The path scan-out takes: its own paths are AVX2, SSSE3 and portable, so a
// request for AVX-512 is one for AVX2.
SimdPath Resolve(SimdPath path) {
  const bool avx2_or_faster =
      path == SimdPath::kFastest || path == SimdPath::kAvx512 || path == SimdPath::kAvx2;
  if (avx2_or_faster && SimdPathAvailable(SimdPath::kAvx2)) return SimdPath::kAvx2;
  if (path != SimdPath::kPortable && SimdPathAvailable(SimdPath::kSsse3)) return SimdPath::kSsse3;
  return SimdPath::kPortable;
}

// The converters for scale 1 and scale 2.
struct RowConverters {
  RowConverter single;
  RowConverter doubled;
};

RowConverters ConvertersFor(SimdPath path) {
  switch (Resolve(path)) {
#if defined(__x86_64__)
    case SimdPath::kAvx2:
      return {ConvertRowAvx2<1>, ConvertRowAvx2<2>};
    case SimdPath::kSsse3:
      return {ConvertRowSsse3<1>, ConvertRowSsse3<2>};
#endif
    default:
      return {ConvertRowPortable<1>, ConvertRowPortable<2>};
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
    palette.pair[pair] =
        palette.single[pair >> 4] | (std::uint64_t{palette.single[pair & 0x0F]} << 32);
  }
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 16; ++i) {
      palette.bytes[b][i] = static_cast<std::uint8_t>(palette.single[i] >> (8 * b));
    }
  }
  return palette;
}

void ScanOutRows(const Vga& vga, const ShownPalette& palette, int first_row, int last_row,
                 int scale, std::uint8_t* target, int pitch_bytes, SimdPath path) {
  const RowConverters convert = ConvertersFor(path);
  std::uint32_t line[kScreenWidth];
  const int width_bytes = kScreenWidth * scale * 4;
  for (int row = first_row; row <= last_row; ++row) {
    std::uint8_t* first_copy = target + static_cast<std::ptrdiff_t>(row) * scale * pitch_bytes;
    auto* out = reinterpret_cast<std::uint32_t*>(first_copy);
    if (scale <= 1) {
      convert.single(vga, palette, row, out, pitch_bytes);
    } else if (scale == 2) {
      // Both rows straight from the registers, rather than copying one.
      convert.doubled(vga, palette, row, out, pitch_bytes);
    } else {
      convert.single(vga, palette, row, line, 0);
      for (int x = 0; x < kScreenWidth; ++x) {
        for (int s = 0; s < scale; ++s) *out++ = line[x];
      }
      for (int s = 1; s < scale; ++s) {
        std::memcpy(first_copy + s * pitch_bytes, first_copy, width_bytes);
      }
    }
  }
}

}  // namespace platform
