/*
 * Keeps files in memory: the sink appends and logs each write's size, the source copies out from a
 * moving position.
 */
#include "pcx/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace pcx {

bool MemorySink::Write(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  write_sizes_.push_back(bytes.size());
  return true;
}

void MemorySink::Clear() {
  bytes_.clear();
  write_sizes_.clear();
}

std::optional<std::size_t> MemorySource::Read(std::span<std::uint8_t> bytes) {
  // With 10 bytes left, a read of 16 gives 10 and the next gives 0.
  const std::size_t count = std::min(bytes.size(), bytes_.size() - position_);
  if (count > 0) std::memcpy(bytes.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

}  // namespace pcx
