#include "pcx/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcx {

namespace {

inline constexpr std::size_t kMaxRun = 63;

std::uint64_t Load64(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The length of the run of bytes equal to bytes[0], at most `limit` (>= 1).
// Eight bytes are compared at a time where the line has them.
std::size_t RunLength(const std::uint8_t* bytes, std::size_t limit) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t pattern = bytes[0] * 0x0101010101010101ULL;
  std::size_t r = 1;
  while (r + 8 <= limit) {
    const std::uint64_t diff = Load64(bytes + r) ^ pattern;
    if (diff != 0) return r + std::countr_zero(diff) / 8;
    r += 8;
  }
  while (r < limit && bytes[r] == bytes[0]) ++r;
  return r;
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

}  // namespace

void PcxWriter::WriteBlock() {
  if (!failed_ && !sink_.Write(std::span(buffer_.data(), kPcxBufferBytes))) failed_ = true;
  fill_ -= kPcxBufferBytes;
  std::memcpy(buffer_.data(), buffer_.data() + kPcxBufferBytes, fill_);
}

void PcxWriter::EncodeBytes(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t* buffer = buffer_.data();
  std::size_t fill = fill_;
  // One run of `r` (1..63) bytes of `value`. Both bytes are stored every
  // time and a literal keeps only the first; the choice is arithmetic, as
  // in busy data a branch would be mispredicted.
  const auto put_run = [&](unsigned value, std::size_t r) {
    const unsigned counted = static_cast<unsigned>(r > 1) | ((value + 64u) >> 8);
    const unsigned mask = 0u - counted;
    buffer[fill] = static_cast<std::uint8_t>(value ^ ((value ^ (192 + r)) & mask));
    buffer[fill + 1] = static_cast<std::uint8_t>(value);
    fill += 1 + counted;
    if (fill >= kPcxBufferBytes) {
      fill_ = fill;
      WriteBlock();
      fill = fill_;
    }
  };

  std::size_t d = 0;
  // Sixty-four bytes at a time: the runs' starts come from a bit mask of
  // equal neighbours, so no run waits for the length of the one before.
  while (count - d >= 65) {
    const std::uint64_t equal = EqualToNext(bytes + d);
    if (equal == ~0ULL) {  // one run through the whole chunk
      put_run(bytes[d], kMaxRun);
      d += kMaxRun;
      continue;
    }
    std::uint64_t starts = ~(equal << 1);
    // A last run that goes on past the chunk is left for the next one.
    const int limit = equal >> 63 ? 63 - std::countl_zero(starts) : 64;
    starts &= limit == 64 ? ~0ULL : (1ULL << limit) - 1;
    while (starts != 0) {
      const int i = std::countr_zero(starts);
      starts &= starts - 1;
      std::size_t r = static_cast<std::size_t>(starts != 0 ? std::countr_zero(starts) : limit) -
                      static_cast<std::size_t>(i);
      if (r > kMaxRun) [[unlikely]] {
        put_run(bytes[d + i], kMaxRun);
        r -= kMaxRun;
      }
      put_run(bytes[d + i], r);
    }
    d += static_cast<std::size_t>(limit);
  }
  while (d < count) {
    const std::size_t r = RunLength(bytes + d, std::min(kMaxRun, count - d));
    put_run(bytes[d], r);
    d += r;
  }
  fill_ = fill;
}

void PcxWriter::PcxEncodeLine(std::span<const std::uint8_t> plane, std::size_t start,
                              std::size_t count) {
  if (start <= plane.size() && count <= plane.size() - start) {
    EncodeBytes(plane.data() + start, count);
    return;
  }
  std::vector<std::uint8_t> line(count, 0);
  if (start < plane.size())
    std::copy(plane.begin() + static_cast<std::ptrdiff_t>(start), plane.end(), line.begin());
  EncodeBytes(line.data(), count);
}

PcxOutcome PcxWriter::PcxFinish() {
  if (fill_ > 0 && !failed_ && !sink_.Write(std::span(buffer_.data(), fill_))) failed_ = true;
  fill_ = 0;
  return failed_ ? PcxOutcome::kWriteError : PcxOutcome::kOk;
}

}  // namespace pcx
