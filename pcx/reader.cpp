#include "pcx/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcx {

namespace {

// Stores `value` `length` times from `target`, no more than `available`.
void StoreRun(std::uint8_t* target, std::size_t available, std::uint8_t value, std::size_t length) {
  std::memset(target, value, std::min(available, length));
}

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

}  // namespace

bool PcxReader::Refill() {
  if (ended_) return false;
  const auto count = source_.Read(std::span(buffer_.data(), kPcxBufferBytes));
  position_ = 0;
  fill_ = count.value_or(0);
  if (!count) failed_ = true;
  if (fill_ == 0) ended_ = true;
  return fill_ > 0;
}

std::size_t PcxReader::DecodeSlow(std::span<std::uint8_t> target, std::size_t start,
                                  std::size_t count) {
  std::size_t produced = 0;
  while (produced < count) {
    std::uint8_t c;
    if (!NextByte(c)) break;
    std::size_t length = 1;
    std::uint8_t value = c;
    if (c >= 192) {
      if (!NextByte(value)) break;
      length = c - 192u;
    }
    const std::size_t at = start + produced;
    if (at < target.size()) StoreRun(target.data() + at, target.size() - at, value, length);
    produced += length;
  }
  return produced;
}

std::size_t PcxReader::PcxDecodeLine(std::span<std::uint8_t> target, std::size_t start,
                                     std::size_t count) {
  if (count > kFastLineBytes) return DecodeSlow(target, start, count);

  std::uint8_t* const line = line_.data();
  std::size_t produced = 0;
  while (produced < count) {
    // Steps that find both of their bytes in the buffer go without checks.
    const std::uint8_t* in = buffer_.data() + position_;
    const std::uint8_t* const in_end = buffer_.data() + fill_;
    // Sixty-four bytes at a time: the steps' places come from bit masks,
    // so no step waits for the byte of the one before it.
    while (produced < count && in_end - in >= 64) {
      const std::uint64_t high = HighBytes(in);
      if (high == 0) {  // literals only
        const std::size_t take = std::min<std::size_t>(64, count - produced);
        std::memcpy(line + produced, in, 64);
        produced += take;
        in += take;
        continue;
      }
      std::uint64_t counts = CountBytes(high);
      std::size_t chunk = 64;
      if (counts >> 63) {  // its value is in the next chunk
        counts &= ~(1ULL << 63);
        chunk = 63;
      }
      std::uint64_t steps = ~(counts << 1) & (chunk == 64 ? ~0ULL : ~(1ULL << 63));
      while (steps != 0) {
        const int i = std::countr_zero(steps);
        steps &= steps - 1;
        const unsigned c = in[i];
        const unsigned counted = static_cast<unsigned>(counts >> i) & 1u;
        const unsigned mask = 0u - counted;
        const std::size_t length = 1 + (mask & (c - 193));
        const unsigned value = c ^ ((c ^ in[i + 1]) & mask);
        const std::uint64_t pattern = value * 0x0101010101010101ULL;
        std::memcpy(line + produced, &pattern, 8);
        std::memcpy(line + produced + 8, &pattern, 8);
        if (length > 16) {
          std::memcpy(line + produced + 16, &pattern, 8);
          std::memcpy(line + produced + 24, &pattern, 8);
          std::memcpy(line + produced + 32, &pattern, 8);
          std::memcpy(line + produced + 40, &pattern, 8);
          std::memcpy(line + produced + 48, &pattern, 8);
          std::memcpy(line + produced + 56, &pattern, 8);
        }
        produced += length;
        if (produced >= count) {
          chunk = static_cast<std::size_t>(i) + 1 + counted;
          break;
        }
      }
      in += chunk;
    }
    while (produced < count && in + 2 <= in_end) {
      // Literal or pair chosen by arithmetic: the two are equally likely in
      // busy data, where a branch would be mispredicted half of the time.
      const unsigned c = in[0];
      const unsigned counted = (c + 64) >> 8;  // 1 for 192..255
      const unsigned mask = 0u - counted;
      const std::size_t length = 1 + (mask & (c - 193));
      const unsigned value = c ^ ((c ^ in[1]) & mask);
      const std::uint64_t pattern = value * 0x0101010101010101ULL;
      std::memcpy(line + produced, &pattern, 8);
      std::memcpy(line + produced + 8, &pattern, 8);
      if (length > 16) [[unlikely]]
        std::memset(line + produced + 16, static_cast<int>(value), length - 16);
      produced += length;
      in += 1 + counted;
    }
    position_ = static_cast<std::size_t>(in - buffer_.data());
    if (produced >= count) break;
    // A step whose bytes straddle the end of the buffer, or the end of file.
    std::uint8_t c;
    if (!NextByte(c)) break;
    std::size_t length = 1;
    std::uint8_t value = c;
    if (c >= 192) {
      if (!NextByte(value)) break;
      length = c - 192u;
    }
    std::memset(line + produced, value, length);
    produced += length;
  }

  if (start < target.size())
    std::memcpy(target.data() + start, line, std::min(produced, target.size() - start));
  return produced;
}

}  // namespace pcx
