#include "pcx/reader.h"

#include <algorithm>
#include <cstring>

namespace pcx {

namespace {

// Stores `value` `length` times from `target`, no more than `available`.
void StoreRun(std::uint8_t* target, std::size_t available, std::uint8_t value, std::size_t length) {
  std::memset(target, value, std::min(available, length));
}

}  // namespace

bool PcxReader::Refill() {
  if (ended_) return false;
  const auto count = source_.Read(std::span(buffer_.data() + 1, kPcxBufferBytes));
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
    std::size_t length;
    std::uint8_t value;
    if (!NextStep(length, value)) break;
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
    const std::uint8_t* in = Block() + position_;
    const std::uint8_t* const in_end = Block() + fill_;
    produced = decode_chunks_(in, in_end, line, produced, count);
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
    position_ = static_cast<std::size_t>(in - Block());
    if (produced >= count) break;
    // A step whose bytes straddle the end of the buffer, or the end of file.
    std::size_t length;
    std::uint8_t value;
    if (!NextStep(length, value)) break;
    std::memset(line + produced, value, length);
    produced += length;
  }

  if (start < target.size())
    std::memcpy(target.data() + start, line, std::min(produced, target.size() - start));
  return produced;
}

std::size_t PcxReader::PcxDecodeLines(std::span<std::uint8_t* const> rows, std::size_t width,
                                      std::size_t count) {
  if (count == 0 || count > kFastLineBytes) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto row =
          rows[i] == nullptr ? std::span<std::uint8_t>() : std::span<std::uint8_t>(rows[i], width);
      if (PcxDecodeLine(row, 0, count) < count) return i;
    }
    return rows.size();
  }

  PcxLineTargets targets{line_.data(), rows.data(), rows.size(), width, count};
  while (targets.done < targets.lines) {
    const std::uint8_t* const in = decode_lines_(Block() + position_, Block() + fill_, targets);
    position_ = static_cast<std::size_t>(in - Block());
    if (targets.done == targets.lines) break;
    // A step whose bytes straddle the end of the block, or the end of file.
    std::size_t length;
    std::uint8_t value;
    if (!NextStep(length, value)) break;
    std::memset(targets.line + targets.produced, value, length);
    targets.produced += length;
    if (targets.produced >= count) PcxEndLine(targets);
  }
  if (targets.done < targets.lines && rows[targets.done] != nullptr)
    std::memcpy(rows[targets.done], targets.line, std::min(targets.produced, width));
  return targets.done;
}

}  // namespace pcx
