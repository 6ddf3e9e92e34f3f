#include "pcx/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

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

}  // namespace

void PcxWriter::WriteBlock() {
  if (!failed_ && !sink_.Write(std::span(buffer_.data(), kPcxBufferBytes))) failed_ = true;
  fill_ -= kPcxBufferBytes;
  std::memcpy(buffer_.data(), buffer_.data() + kPcxBufferBytes, fill_);
}

void PcxWriter::EncodeBytes(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t* buffer = buffer_.data();
  std::size_t fill = fill_;
  std::size_t d = 0;
  while (d < count) {
    const std::uint8_t value = bytes[d];
    const std::size_t r = RunLength(bytes + d, std::min(kMaxRun, count - d));
    // Both bytes are stored every time; a literal keeps only the first.
    const bool counted = r > 1 || value >= 192;
    buffer[fill] = counted ? static_cast<std::uint8_t>(192 + r) : value;
    buffer[fill + 1] = value;
    fill += 1 + counted;
    if (fill >= kPcxBufferBytes) {
      fill_ = fill;
      WriteBlock();
      fill = fill_;
    }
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
