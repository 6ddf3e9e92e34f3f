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

#define PCX_AVX512_TARGET "avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2"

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

// Byte i of the 64: i.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline __m512i Avx512Iota() {
  return _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45,
                         44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
                         25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                         5, 4, 3, 2, 1, 0);
}

// The running sums of the 64 bytes, each at most 255.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline __m512i Avx512RunningSums(
    __m512i x) {
  const __m512i iota = Avx512Iota();
  for (int k = 1; k < 64; k *= 2) {
    const __m512i earlier = _mm512_maskz_permutexvar_epi8(
        ~0ULL << k, _mm512_sub_epi8(iota, _mm512_set1_epi8(static_cast<char>(k))), x);
    x = _mm512_adds_epu8(x, earlier);
  }
  return x;
}

// 64 bytes of the steps from byte `from` of the chunk's bytes: byte i is
// the value of the step whose end (in `sums`) is the first past byte
// `from` + i, found by halving.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline __m512i Avx512StepBytes(
    unsigned from, __m512i sums, __m512i values) {
  const __m512i at = _mm512_add_epi8(Avx512Iota(), _mm512_set1_epi8(static_cast<char>(from)));
  __m512i step = _mm512_setzero_si512();
  for (int b = 32; b > 0; b /= 2) {
    const __m512i probe = _mm512_add_epi8(step, _mm512_set1_epi8(static_cast<char>(b - 1)));
    const std::uint64_t passed =
        _mm512_cmple_epu8_mask(_mm512_maskz_permutexvar_epi8(~0ULL, probe, sums), at);
    step = _mm512_mask_add_epi8(step, passed, step, _mm512_set1_epi8(static_cast<char>(b)));
  }
  return _mm512_maskz_permutexvar_epi8(~0ULL, step, values);
}

// The runs of a chunk, each of at most 63 bytes, that start at the bits of
// `starts` (all below `limit`, where the last run ends), written with two
// compresses: every byte gets a count slot (192 + its run's length) and a
// value slot, and a run keeps its start's value and, for two or more bytes
// or a value of 192 or more, its count. Stores up to 128 bytes from
// `out + fill`.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline void Avx512PackRuns(
    const std::uint8_t* bytes, std::uint64_t starts, int limit, std::uint8_t* out,
    std::size_t& fill) {
  const __m512i value = _mm512_loadu_si512(bytes);
  const __m512i iota = Avx512Iota();
  const __m512i end = _mm512_set1_epi8(static_cast<char>(limit));
  // Lane i: the first start after it (or the limit), from the starts
  // spread and carried down by halving.
  const __m512i start_at = _mm512_mask_mov_epi8(end, starts, iota);
  __m512i next = _mm512_mask_permutexvar_epi8(end, ~0ULL >> 1,
                                              _mm512_add_epi8(iota, _mm512_set1_epi8(1)), start_at);
  for (int k = 1; k < 64; k *= 2) {
    const __m512i later = _mm512_mask_permutexvar_epi8(
        end, ~0ULL >> k, _mm512_add_epi8(iota, _mm512_set1_epi8(static_cast<char>(k))), next);
    next = _mm512_min_epu8(next, later);
  }
  const __m512i length = _mm512_sub_epi8(next, iota);
  const std::uint64_t counted =
      starts & (_mm512_cmpgt_epu8_mask(length, _mm512_set1_epi8(1)) |
                _mm512_cmpge_epu8_mask(value, _mm512_set1_epi8(static_cast<char>(192))));
  const __m512i count = _mm512_add_epi8(length, _mm512_set1_epi8(static_cast<char>(192)));
  // Count and value of each byte side by side: the unpacks work within
  // 16-byte lanes, so the halves are put back in order by quadwords.
  const __m512i low = _mm512_unpacklo_epi8(count, value);
  const __m512i high = _mm512_unpackhi_epi8(count, value);
  const __m512i first =
      _mm512_permutex2var_epi64(low, _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0), high);
  const __m512i second =
      _mm512_permutex2var_epi64(low, _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4), high);
  constexpr std::uint64_t kCountSlots = 0x5555555555555555ULL;
  const std::uint64_t keep_first =
      _pdep_u64(counted, kCountSlots) | _pdep_u64(starts, ~kCountSlots);
  const std::uint64_t keep_second =
      _pdep_u64(counted >> 32, kCountSlots) | _pdep_u64(starts >> 32, ~kCountSlots);
  _mm512_storeu_si512(out + fill, _mm512_maskz_compress_epi8(keep_first, first));
  fill += static_cast<std::size_t>(std::popcount(keep_first));
  _mm512_storeu_si512(out + fill, _mm512_maskz_compress_epi8(keep_second, second));
  fill += static_cast<std::size_t>(std::popcount(keep_second));
}

// The longest line the expansion takes, and the most of a line it keeps:
// a line's last step then ends within 128 + 63 bytes, inside the running
// sums' 255, and a line is held in two registers.
inline constexpr std::size_t kExpandLineBytes = 128;

// A chunk's steps packed: lane k the value of step k, and in `sums` the
// end of step k in the chunk's bytes (at most 255).
struct Avx512Steps {
  __m512i values;
  __m512i sums;
  std::uint64_t kept;  // the input byte each step keeps
  int steps;
  std::size_t chunk;  // the input bytes of the whole steps
  bool simple;        // only steps of one byte: better packed by a compress
  bool empty_step;    // a count of 192, a step of no bytes
};

__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline Avx512Steps Avx512ReadSteps(
    const std::uint8_t* in) {
  Avx512Steps read;
  const __m512i bytes = _mm512_loadu_si512(in);
  const __m512i before = _mm512_loadu_si512(in - 1);
  const __m512i c0 = _mm512_set1_epi8(static_cast<char>(192));
  std::uint64_t counts = CountBytes(_mm512_cmpge_epu8_mask(bytes, c0));
  read.chunk = 64;
  if (counts >> 63) {  // its value is in the next chunk
    counts &= ~(1ULL << 63);
    read.chunk = 63;
  }
  read.kept = ~counts & (read.chunk == 64 ? ~0ULL : ~(1ULL << 63));
  const std::uint64_t counted_values = counts << 1;
  const std::uint64_t long_values =
      counted_values & ~_mm512_cmpeq_epi8_mask(before, _mm512_set1_epi8(static_cast<char>(193)));
  read.simple = long_values == 0;
  read.empty_step = (_mm512_cmpeq_epi8_mask(before, c0) & counted_values) != 0;
  const __m512i lengths = _mm512_maskz_compress_epi8(
      read.kept, _mm512_mask_sub_epi8(_mm512_set1_epi8(1), counted_values, before, c0));
  read.values = _mm512_maskz_compress_epi8(read.kept, bytes);
  read.sums = Avx512RunningSums(lengths);
  read.steps = std::popcount(read.kept);
  return read;
}

// Chunks of steps decoded with byte permutes, from `in` while a whole
// chunk and the next one's 64 bytes are before `in_end`: each byte of a
// line is the value of the step whose end is the first past it (see
// Avx512StepBytes). The line is built in two registers and stored into its
// row with masked stores, no more than the row's room; `targets.line`
// holds it between calls. The next chunk is read before the steps of this
// one are placed, so that its work overlaps theirs. Lines and rows of up to
// kExpandLineBytes; after the step that ends the last line nothing more is
// taken. Stops before a chunk that is simple or has a step of no bytes,
// left to the other paths. Gives where it stopped, at a step's start.
__attribute__((target(PCX_AVX512_TARGET))) const std::uint8_t* Avx512ExpandChunks(
    const std::uint8_t* in, const std::uint8_t* in_end, std::size_t& produced_ref,
    PcxLineTargets& targets) {
  if (in_end - in < 128) return in;
  Avx512Steps now = Avx512ReadSteps(in);
  if (now.simple || now.empty_step) return in;
  std::uint8_t* const line = targets.line;
  std::size_t produced = produced_ref;
  __m512i low = _mm512_loadu_si512(line);
  __m512i high = _mm512_loadu_si512(line + 64);
  while (true) {
    const bool more = in_end - (in + now.chunk) >= 128;
    const Avx512Steps next = Avx512ReadSteps(more ? in + now.chunk : in);
    // The steps before `first` are done; `base` is where step `first`
    // begins in the chunk's bytes.
    int first = 0;
    unsigned base = 0;
    bool stop = false;
    bool again = false;
    while (true) {
      // Packed lanes past the steps are 0, so their ends stay at the last
      // step's: none of them is the first to reach the line's end. A step
      // before `first` ends at or before `base`.
      const unsigned reach = base + static_cast<unsigned>(targets.count - produced);
      const std::uint64_t ending =
          reach < 255 ? _mm512_cmpge_epu8_mask(now.sums, _mm512_set1_epi8(static_cast<char>(reach)))
                      : 0;
      const int last = ending != 0 ? std::countr_zero(ending) : now.steps - 1;
      const unsigned end =
          static_cast<std::uint8_t>(_mm512_cvtsi512_si32(_mm512_maskz_permutexvar_epi8(
              ~0ULL, _mm512_set1_epi8(static_cast<char>(last)), now.sums)));
      if (reach >= 255 || end == 255) [[unlikely]] {
        // Past what the sums hold (never so with `first` 0): the steps
        // from `first` on begin the next chunk.
        in += static_cast<std::size_t>(std::countr_zero(_pdep_u64(1ULL << (first - 1), now.kept))) +
              1;
        again = true;
        break;
      }
      // The piece's first 64 bytes go to line bytes `produced` on, in both
      // halves by masks (which half a piece reaches follows the data and
      // would be mispredicted); line bytes past 128 are not kept.
      const unsigned total = end - base;
      const __m512i to_line =
          _mm512_sub_epi8(Avx512Iota(), _mm512_set1_epi8(static_cast<char>(produced)));
      const __m512i piece = Avx512StepBytes(base, now.sums, now.values);
      const std::uint64_t low_lanes = produced < 64 ? ~0ULL << produced : 0;
      const std::uint64_t high_lanes = produced <= 64
                                           ? _bzhi_u64(~0ULL, static_cast<unsigned>(produced))
                                           : ~0ULL << (produced - 64);
      low = _mm512_mask_permutexvar_epi8(low, low_lanes, to_line, piece);
      high = _mm512_mask_permutexvar_epi8(high, high_lanes, to_line, piece);
      if (total > 64 && produced < 64) {
        high = _mm512_mask_permutexvar_epi8(high, low_lanes, to_line,
                                            Avx512StepBytes(base + 64, now.sums, now.values));
      }
      produced += total;
      if (ending == 0) {
        in += now.chunk;
        break;
      }
      std::uint8_t* const row = targets.rows[targets.done];
      if (row != nullptr) {
        const std::size_t n = std::min(produced, targets.width);
        _mm512_mask_storeu_epi8(row, _bzhi_u64(~0ULL, static_cast<unsigned>(n)), low);
        _mm512_mask_storeu_epi8(row + 64,
                                n > 64 ? _bzhi_u64(~0ULL, static_cast<unsigned>(n - 64)) : 0, high);
      }
      ++targets.done;
      produced = 0;
      if (targets.done == targets.lines) {
        in += static_cast<std::size_t>(std::countr_zero(_pdep_u64(1ULL << last, now.kept))) + 1;
        stop = true;
        break;
      }
      if (last + 1 == now.steps) {
        in += now.chunk;
        break;
      }
      first = last + 1;
      base = end;
    }
    if (stop) break;
    if (again) {
      if (in_end - in < 128) break;
      now = Avx512ReadSteps(in);
      if (now.simple || now.empty_step) break;
      continue;
    }
    if (!more || next.simple || next.empty_step) break;
    now = next;
  }
  _mm512_storeu_si512(line, low);
  _mm512_storeu_si512(line + 64, high);
  produced_ref = produced;
  return in;
}

// Lines of at least kStreamLineBytes bytes go through the stream (see
// Avx512StreamChunks): the literals of a chunk between two runs then cross
// at most one line end.
inline constexpr std::size_t kStreamLineBytes = 64;
// The decoded lines are copied into their rows once the stream holds this
// many bytes, a dozen lines of a 640-pixel picture at a time.
inline constexpr std::size_t kStreamFlushBytes = 1024;
// The most a chunk's stores reach past where its bytes begin: 32 runs of
// 63 and a 64-byte store past their end.
inline constexpr std::size_t kStreamChunkReach = 32 * 63 + 64;

// `n` bytes from `from` to `to`, with no access past either; each 64 bytes
// are read before they are stored, so `from` may lie 64 or more bytes after
// `to` in the same bytes.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline void Avx512CopyBytes(
    std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  std::size_t o = 0;
  for (; o + 64 <= n; o += 64) _mm512_storeu_si512(to + o, _mm512_loadu_si512(from + o));
  const std::uint64_t rest = _bzhi_u64(~0ULL, static_cast<unsigned>(n - o));
  _mm512_mask_storeu_epi8(to + o, rest, _mm512_maskz_loadu_epi8(rest, from + o));
}

// Offsets in the stream of Avx512StreamChunks: where the line being
// filled begins, where the next byte goes and the last line's end.
struct Avx512Stream {
  std::size_t line_start;
  std::size_t fill;
  std::size_t last_end;
};

// The lines ended in `stream` into their rows, no more than `width` bytes
// each, and the line being filled moved to the front.
__attribute__((target(PCX_AVX512_TARGET), always_inline)) inline void Avx512FlushStream(
    std::uint8_t* stream, Avx512Stream& at, std::size_t width, PcxLineTargets& targets) {
  while (at.fill - at.line_start >= targets.count) {
    std::uint8_t* const row = targets.rows[targets.done];
    if (row != nullptr) {
      if (width == 80)  // the whole row of a 640-pixel picture, in two plain copies
        std::memcpy(row, stream + at.line_start, 80);
      else
        Avx512CopyBytes(row, stream + at.line_start, width);
    }
    ++targets.done;
    at.line_start += targets.count;
  }
  // The line being filled begins at a line end, none or 64 bytes on or more.
  Avx512CopyBytes(stream, stream + at.line_start, at.fill - at.line_start);
  at.fill -= at.line_start;
  at.last_end -= at.line_start;
  at.line_start = 0;
}

// The chunks of one batch of Avx512StreamChunks, read before any of their
// runs is placed: the steps of all of them packed one after the other, and
// each run as the step it is and its length. A batch ends at the chunk
// that brings the stream to kStreamFlushBytes, and at this many chunks
// (a block of input holds fewer, unless runs of no bytes fill it).
inline constexpr std::size_t kStreamBatchChunks = kStreamFlushBytes / 64 + 2;
struct Avx512Batch {
  alignas(64) std::uint8_t packed[kStreamBatchChunks * 64 + 128];
  alignas(64) std::uint16_t run_step[kStreamBatchChunks * 32 + 32];
  alignas(64) std::uint8_t run_length[kStreamBatchChunks * 32 + 64];
  // Each chunk's first input byte, its place in the stream and its first run.
  const std::uint8_t* chunk_in[kStreamBatchChunks];
  std::size_t chunk_fill[kStreamBatchChunks];
  std::size_t chunk_run[kStreamBatchChunks];
};

// Chunks decoded as one stream of line bytes, the lines one after the other
// (each exactly `count` long), later copied into their rows. A chunk's
// steps are taken as literals in bulk: one compress packs the byte each
// step keeps (a literal, or the value after a count), and that is right for
// every step of one byte. Only the runs of other lengths are then worked
// one by one: a run's value stored at its place, and the packed bytes of
// the steps after it stored after it. The chunks are taken a batch at a
// time, their masks first and then all their runs in one loop, so that
// the number of runs in a chunk is never a branch to mispredict; a chunk
// is the next 64 bytes of input, whether or not a step begins there. No
// search and no branch per step of one byte; where a line ends does not
// matter, as long as no run crosses it. A chunk with a run past a line's
// end, or whose steps reach the end of the last line, is not taken: the
// other paths decode it, so that a run is cut at the line's end and
// nothing is taken after the last line. Lines of kStreamLineBytes to 256 bytes. Gives where it
// stopped, at a step's start; the line not yet ended is left in
// `targets.line`.
__attribute__((target(PCX_AVX512_TARGET))) const std::uint8_t* Avx512StreamChunks(
    const std::uint8_t* in, const std::uint8_t* in_end, std::size_t& produced_ref,
    PcxLineTargets& targets) {
  const std::size_t count = targets.count;
  const std::size_t width = std::min(count, targets.width);
  alignas(64) std::uint8_t stream[kStreamFlushBytes + kStreamChunkReach];
  Avx512Batch batch;
  Avx512CopyBytes(stream, targets.line, produced_ref);
  Avx512Stream at{0, produced_ref, (targets.lines - targets.done) * count};
  const __m512i c0 = _mm512_set1_epi8(static_cast<char>(0xC0));
  const __m512i c193 = _mm512_set1_epi8(static_cast<char>(193));
  const __m512i iota = Avx512Iota();
  // The chunks are the input's 64-byte pieces from `in` on, wherever their
  // steps begin: `carry` is set when the next one begins with the value of
  // a count that ends the one before. So no chunk's place waits on the
  // steps of the one before it, and `carry` follows from the high bytes
  // that end a chunk alone, unless all 64 are high.
  const std::uint8_t* next = in;
  std::uint64_t carry = 0;
  bool stop = false;
  while (!stop && next < in_end) {
    // The batch's chunks: their steps packed, their runs noted.
    const std::size_t first_fill = at.fill;
    std::size_t fill = at.fill;
    std::size_t steps = 0;
    std::size_t runs = 0;
    std::size_t chunks = 0;
    while (next < in_end && chunks < kStreamBatchChunks) {
      const auto limit = static_cast<unsigned>(std::min<std::ptrdiff_t>(64, in_end - next));
      const std::uint64_t inside = _bzhi_u64(~0ULL, limit);
      const __m512i bytes = _mm512_loadu_si512(next);
      const __m512i before = _mm512_loadu_si512(next - 1);
      const std::uint64_t high = _mm512_cmpge_epu8_mask(bytes, c0) & inside;
      const std::uint64_t counts = CountBytes(high & ~carry);
      // A count whose value lies past the input's end is left for later.
      const bool cut = limit < 64 && (counts >> (limit - 1) & 1u) != 0;
      const std::uint64_t kept = ~counts & inside;
      const std::uint64_t long_values =
          ((counts << 1) | carry) & kept & ~_mm512_cmpeq_epi8_mask(before, c193);
      _mm512_storeu_si512(batch.packed + steps, _mm512_maskz_compress_epi8(kept, bytes));
      const __m512i lengths = _mm512_maskz_compress_epi8(long_values, _mm512_sub_epi8(before, c0));
      const __m512i run_steps = _mm512_maskz_compress_epi8(_pext_u64(long_values, kept), iota);
      _mm512_storeu_si512(batch.run_length + runs, lengths);
      // A chunk holds at most 32 runs: the low halves hold all of them.
      const __m256i low_steps = _mm512_maskz_extracti64x4_epi64(0xF, run_steps, 0);
      const __m256i low_lengths = _mm512_maskz_extracti64x4_epi64(0xF, lengths, 0);
      _mm512_storeu_si512(batch.run_step + runs,
                          _mm512_add_epi16(_mm512_cvtepu8_epi16(low_steps),
                                           _mm512_set1_epi16(static_cast<short>(steps))));
      const auto chunk_steps = static_cast<std::size_t>(std::popcount(kept));
      const auto chunk_runs = static_cast<std::size_t>(std::popcount(long_values));
      const __m256i sums = _mm256_sad_epu8(low_lengths, _mm256_setzero_si256());
      const __m128i half =
          _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
      const auto run_bytes = static_cast<std::size_t>(
          _mm_cvtsi128_si64(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half))));
      const std::size_t end = fill + chunk_steps + run_bytes - chunk_runs;
      if (end >= at.last_end) {
        stop = true;
        break;
      }
      batch.chunk_in[chunks] = next - carry;
      batch.chunk_fill[chunks] = fill;
      batch.chunk_run[chunks] = runs;
      ++chunks;
      fill = end;
      steps += chunk_steps;
      runs += chunk_runs;
      if (cut) {
        next += limit - 1;
        carry = 0;
        stop = true;
        break;
      }
      next += limit;
      // The last byte is a count when the high bytes ending the chunk are
      // odd in number, or, when all are high, when the first was a value.
      const auto ending = static_cast<unsigned>(std::countl_one(high));
      carry = ending == 64 ? carry : ending & 1u;
      if (fill >= kStreamFlushBytes) break;
    }
    if (chunks == 0) break;
    // Their runs, each with the packed steps up to the next run after it;
    // a last run at the steps' end ends the batch.
    batch.run_step[runs] = static_cast<std::uint16_t>(steps);
    Avx512CopyBytes(stream + first_fill, batch.packed, batch.run_step[0]);
    // Step k of the batch lies at `shift` + k, the runs so far counted.
    std::size_t shift = first_fill;
    std::size_t end_after = at.line_start + ((first_fill - at.line_start) / count + 1) * count;
    for (std::size_t r = 0; r < runs; ++r) {
      const std::size_t k = batch.run_step[r];
      const std::size_t length = batch.run_length[r];
      const std::size_t start = shift + k;
      // The first line end past the run's start, mostly one line on: by a
      // mask, as a branch here would be mispredicted once a line.
      end_after += count & (0 - static_cast<std::size_t>(start >= end_after));
      if (start >= end_after) [[unlikely]]
        end_after = at.line_start + ((start - at.line_start) / count + 1) * count;
      if (start + length > end_after) [[unlikely]] {
        // The run crosses a line end: its chunk and those after are left.
        std::size_t c = chunks - 1;
        while (batch.chunk_run[c] > r) --c;
        next = batch.chunk_in[c];
        carry = 0;
        fill = batch.chunk_fill[c];
        stop = true;
        break;
      }
      // Stores of 32 bytes: most runs and the steps between two runs are
      // shorter, and a wider store that crosses a cache line costs more.
      const __m256i value = _mm256_set1_epi8(static_cast<char>(batch.packed[k]));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(stream + start), value);
      if (length > 32) [[unlikely]]
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(stream + start + 32), value);
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(stream + start + length),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(batch.packed + k + 1)));
      const std::size_t literals = batch.run_step[r + 1] - k - 1;
      if (literals > 32) [[unlikely]]
        Avx512CopyBytes(stream + start + length + 32, batch.packed + k + 33, literals - 32);
      shift += length - 1;
    }
    at.fill = fill;
    if (at.fill >= kStreamFlushBytes) Avx512FlushStream(stream, at, width, targets);
  }
  Avx512FlushStream(stream, at, width, targets);
  Avx512CopyBytes(targets.line, stream, at.fill);
  produced_ref = at.fill;
  return next - carry;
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
#define PcxExpandChunks Avx512ExpandChunks
#define PcxStreamChunks Avx512StreamChunks
#define PcxPackRuns Avx512PackRuns
#include "pcx/chunks.inc"
#undef PCX_PATH_ATTRIBUTES
#undef PCX_PATH_NAME
#undef PcxCompactEight
#undef PcxSpreadEight
#undef PCX_PATH_COMPRESSES_CHUNKS
#undef PcxCompressChunk
#undef PcxUnpackSteps
#undef PcxStoreStep
#undef PcxExpandChunks
#undef PcxStreamChunks
#undef PcxPackRuns
#endif

#if defined(PCX_SSSE3_PATH)
using platform::SimdPath;

// The codec's own paths are AVX-512, SSSE3 and portable: a request for AVX2
// is one for SSSE3.
bool UsesAvx512(SimdPath path) {
  // Its byte permutes need VBMI too, which every processor with VBMI2 has.
  return (path == SimdPath::kFastest || path == SimdPath::kAvx512) &&
         platform::SimdPathAvailable(SimdPath::kAvx512) && __builtin_cpu_supports("avx512vbmi");
}

bool UsesSsse3(SimdPath path) {
  return path != SimdPath::kPortable && platform::SimdPathAvailable(SimdPath::kSsse3);
}
#endif

}  // namespace

PcxDecodeChunks PcxDecodeChunksFor([[maybe_unused]] platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512DecodeChunks;
  if (UsesSsse3(path)) return Ssse3DecodeChunks;
#endif
  return PortableDecodeChunks;
}

PcxDecodeLinesChunks PcxDecodeLinesChunksFor([[maybe_unused]] platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512DecodeLines;
  if (UsesSsse3(path)) return Ssse3DecodeLines;
#endif
  return PortableDecodeLines;
}

PcxEncodeChunk PcxEncodeChunkFor([[maybe_unused]] platform::SimdPath path) {
#if defined(PCX_SSSE3_PATH)
  if (UsesAvx512(path)) return Avx512EncodeChunk;
  if (UsesSsse3(path)) return Ssse3EncodeChunk;
#endif
  return PortableEncodeChunk;
}

}  // namespace pcx
