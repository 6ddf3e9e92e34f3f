#include "pcx/chunks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PCX_SSSE3_PATH 1
#include <immintrin.h>
#include <tmmintrin.h>
#endif

namespace pcx {

namespace {

inline constexpr std::size_t kMaxRun = 63;

// Bit i set where byte i of the 64 is 192 or more.
std::uint64_t HighBytes(const std::uint8_t* bytes) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i threshold = _mm_set1_epi8(static_cast<char>(0xC0));
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    const __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(v, threshold), v);
    mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(high)))
            << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(bytes[i] >= 192) << i;
#endif
  return mask;
}

// Bit i set where byte i of the 64 is `value`.
std::uint64_t BytesEqualTo(const std::uint8_t* bytes, std::uint8_t value) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    mask |= static_cast<std::uint64_t>(
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern))))
            << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(bytes[i] == value) << i;
#endif
  return mask;
}

// Bit i set where byte i of the 64 equals byte i + 1 (65 bytes are read).
std::uint64_t EqualToNext(const std::uint8_t* bytes) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  for (int k = 0; k < 4; ++k) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k + 1));
    mask |= static_cast<std::uint64_t>(
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, next))))
            << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(bytes[i] == bytes[i + 1]) << i;
#endif
  return mask;
}

// The count bytes among the high ones, when byte 0 begins a step. A run of
// high bytes begins with a count, since the byte before it (below 192) ends
// a step; inside the run counts and their values alternate. So the counts
// are the bits of the run at an even distance from its start.
std::uint64_t CountBytes(std::uint64_t high) {
  constexpr std::uint64_t kEven = 0x5555555555555555ULL;
  const std::uint64_t starts = high & ~(high << 1);
  // Adding a run's start bit clears the whole run.
  const std::uint64_t even_runs = high & ~(high + (starts & kEven));
  return (even_runs & kEven) | (high & ~even_runs & ~kEven);
}

// The portable path: the eight bytes whose bits are set in `keep`, in order,
// to the front of `out` (eight bytes are stored).
void PortableCompactEight(std::uint8_t* out, const std::uint8_t* in, unsigned keep) {
  std::size_t o = 0;
  for (int i = 0; i < 8; ++i) {
    out[o] = in[i];
    o += keep >> i & 1u;
  }
}

// The portable path: eight lone bytes as literals, each one whose bit is set
// in `high` after a count of one (up to sixteen bytes are stored).
void PortableSpreadEight(std::uint8_t* out, const std::uint8_t* in, unsigned high) {
  std::size_t o = 0;
  for (int i = 0; i < 8; ++i) {
    const unsigned value = in[i];
    const unsigned counted = high >> i & 1u;
    out[o] = static_cast<std::uint8_t>(counted ? 193u : value);
    out[o + 1] = static_cast<std::uint8_t>(value);
    o += 1 + counted;
  }
}

// `length` (up to 63) bytes of `value` at `out`; stores 64 bytes when the
// run is longer than 16, else 16.
inline void StoreStep(std::uint8_t* out, std::uint8_t value, std::size_t length) {
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pattern);
  if (length > 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), pattern);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), pattern);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), pattern);
  }
#else
  std::memset(out, value, length > 16 ? 64 : 16);
#endif
}

#if defined(PCX_SSSE3_PATH)
// For each mask of kept bytes, the shuffle that packs them to the front.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kCompactShuffles = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    int o = 0;
    for (int i = 0; i < 8; ++i)
      if (keep >> i & 1u) table[keep][o++] = static_cast<std::uint8_t>(i);
  }
  return table;
}();

// For each mask of high bytes, the shuffle that spreads eight bytes (0..7)
// with a count of one (byte 8) before each high one.
constexpr std::array<std::array<std::uint8_t, 16>, 256> kSpreadShuffles = [] {
  std::array<std::array<std::uint8_t, 16>, 256> table{};
  for (unsigned high = 0; high < 256; ++high) {
    int o = 0;
    for (int i = 0; i < 8; ++i) {
      if (high >> i & 1u) table[high][o++] = 8;
      table[high][o++] = static_cast<std::uint8_t>(i);
    }
  }
  return table;
}();

__attribute__((target("ssse3"), always_inline)) inline void Ssse3CompactEight(
    std::uint8_t* out, const std::uint8_t* in, unsigned keep) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
  const __m128i shuffle =
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kCompactShuffles[keep]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, shuffle));
}

__attribute__((target("ssse3"), always_inline)) inline void Ssse3SpreadEight(std::uint8_t* out,
                                                                             const std::uint8_t* in,
                                                                             unsigned high) {
  const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)),
                                           _mm_set1_epi8(static_cast<char>(193)));
  const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kSpreadShuffles[high]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, shuffle));
}

#define PCX_AVX512_TARGET "avx512f,avx512bw,avx512vbmi2,bmi2"

// A step's run with one 64-byte store, whatever its length: no branch to
// mispredict on runs of mixed lengths.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline void Avx512StoreStep(
    std::uint8_t* out, std::uint8_t value, std::size_t) {
  _mm512_storeu_si512(out, _mm512_set1_epi8(static_cast<char>(value)));
}

// The steps of a chunk unpacked to one byte each of length and value, in
// order: the kept bytes are the values, and a value after a count has the
// count's length.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline void Avx512UnpackSteps(
    const std::uint8_t* in, std::uint64_t kept, std::uint64_t counted_values, std::uint8_t* lengths,
    std::uint8_t* values) {
  const __m512i bytes = _mm512_loadu_si512(in);
  const __m512i before = _mm512_loadu_si512(in - 1);
  const __m512i length = _mm512_mask_sub_epi8(_mm512_set1_epi8(1), counted_values, before,
                                              _mm512_set1_epi8(static_cast<char>(192)));
  _mm512_storeu_si512(lengths, _mm512_maskz_compress_epi8(kept, length));
  _mm512_storeu_si512(values, _mm512_maskz_compress_epi8(kept, bytes));
}

// A chunk whose steps are all of one byte, the literals and the values of
// counts of 193 packed with one compress. False, having taken nothing,
// for any other chunk.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline bool Avx512CompressChunk(
    const std::uint8_t*& in, std::uint8_t* line, std::size_t& produced, std::size_t count) {
  const __m512i bytes = _mm512_loadu_si512(in);
  const std::uint64_t high =
      _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(0xC0)));
  std::uint64_t counts = CountBytes(high);
  std::size_t chunk = 64;
  if (counts >> 63) {  // its value is in the next chunk
    counts &= ~(1ULL << 63);
    chunk = 63;
  }
  const std::uint64_t lone =
      _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(193)));
  if ((counts & ~lone) != 0) return false;
  std::uint64_t kept = ~counts & (chunk == 64 ? ~0ULL : ~(1ULL << 63));
  const auto n = static_cast<std::size_t>(std::popcount(kept));
  if (produced + n >= count) {
    // The line ends at its (count - produced)th kept byte.
    const std::uint64_t last = _pdep_u64(1ULL << (count - produced - 1), kept);
    kept &= (last << 1) - 1;
    chunk = static_cast<std::size_t>(std::countr_zero(last)) + 1;
  }
  _mm512_storeu_si512(line + produced, _mm512_maskz_compress_epi8(kept, bytes));
  produced += static_cast<std::size_t>(std::popcount(kept));
  in += chunk;
  return true;
}
#endif

#define PCX_PATH_ATTRIBUTES
#define PcxStoreStep StoreStep
#define PCX_PATH_NAME(name) Portable##name
#define PcxCompactEight PortableCompactEight
#define PcxSpreadEight PortableSpreadEight
#include "pcx/chunks.inc"
#undef PCX_PATH_ATTRIBUTES
#undef PCX_PATH_NAME
#undef PcxCompactEight
#undef PcxSpreadEight
#undef PcxStoreStep

#if defined(PCX_SSSE3_PATH)
#define PCX_PATH_ATTRIBUTES __attribute__((target("ssse3")))
#define PcxStoreStep StoreStep
#define PCX_PATH_NAME(name) Ssse3##name
#define PcxCompactEight Ssse3CompactEight
#define PcxSpreadEight Ssse3SpreadEight
#include "pcx/chunks.inc"
#undef PCX_PATH_ATTRIBUTES
#undef PCX_PATH_NAME
#undef PcxCompactEight
#undef PcxSpreadEight
#undef PcxStoreStep

#define PCX_PATH_ATTRIBUTES __attribute__((target(PCX_AVX512_TARGET)))
#define PCX_PATH_NAME(name) Avx512##name
#define PcxCompactEight Ssse3CompactEight
#define PcxSpreadEight Ssse3SpreadEight
#define PCX_PATH_COMPRESSES_CHUNKS 1
#define PcxCompressChunk Avx512CompressChunk
#define PcxUnpackSteps Avx512UnpackSteps
#define PcxStoreStep Avx512StoreStep
#include "pcx/chunks.inc"
#undef PCX_PATH_ATTRIBUTES
#undef PCX_PATH_NAME
#undef PcxCompactEight
#undef PcxSpreadEight
#undef PCX_PATH_COMPRESSES_CHUNKS
#undef PcxCompressChunk
#undef PcxUnpackSteps
#undef PcxStoreStep
#endif

#if defined(PCX_SSSE3_PATH)
using platform::SimdPath;

// The codec's own paths are AVX-512, SSSE3 and portable: a request for AVX2
// is one for SSSE3.
bool UsesAvx512(SimdPath path) {
  return (path == SimdPath::kFastest || path == SimdPath::kAvx512) &&
         platform::SimdPathAvailable(SimdPath::kAvx512);
}

bool UsesSsse3(SimdPath path) {
  return path != SimdPath::kPortable && platform::SimdPathAvailable(SimdPath::kSsse3);
}
#endif

}  // namespace

PcxDecodeChunks PcxDecodeChunksFor(platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512DecodeChunks;
  if (UsesSsse3(path)) return Ssse3DecodeChunks;
#endif
  return PortableDecodeChunks;
}

PcxDecodeLinesChunks PcxDecodeLinesChunksFor(platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512DecodeLines;
  if (UsesSsse3(path)) return Ssse3DecodeLines;
#endif
  return PortableDecodeLines;
}

PcxEncodeChunk PcxEncodeChunkFor(platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512EncodeChunk;
  if (UsesSsse3(path)) return Ssse3EncodeChunk;
#endif
  return PortableEncodeChunk;
}

}  // namespace pcx
