/*
 * Encodes lines into a shared buffer through the chunk function, sending a block to the sink
 * whenever 1024 bytes have gathered. Each append is followed by that check, so fill_ starts the
 * next one below 1024 and the spare room stays free. PcxFinish comes last, as it alone sends a
 * partial block.
 */
#include "pcx/writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pcx {

void PcxWriter::WriteBlock() {
  // fill_ drops even after a failed write, so encoding can go on without overrunning the buffer.
  if (!failed_ && !sink_.Write(std::span(buffer_.data(), kPcxBufferBytes))) failed_ = true;
  fill_ -= kPcxBufferBytes;
  std::memcpy(buffer_.data(), buffer_.data() + kPcxBufferBytes, fill_);
}

void PcxWriter::EncodeBytes(const std::uint8_t* bytes, std::size_t count, std::size_t readable) {
  std::size_t d = 0;
  // Sixty-four bytes at a time; a chunk looks at 65.
  while (count - d >= 65) {
    d += encode_chunk_(bytes + d, 65, buffer_.data(), fill_);
    if (fill_ >= kPcxBufferBytes) WriteBlock();
  }
  if (d == count) return;
  // The rest of the line in one chunk, copied where fewer than 65 bytes
  // can be read.
  const std::size_t rest = count - d;
  std::array<std::uint8_t, 65> tail{};
  const std::uint8_t* chunk = bytes + d;
  // With 64 bytes of the plane's last 80-byte row consumed, only 16 are readable, so they go
  // through the zero-padded tail.
  if (readable - d < 65) {
    std::memcpy(tail.data(), chunk, rest);
    chunk = tail.data();
  }
  encode_chunk_(chunk, rest, buffer_.data(), fill_);
  if (fill_ >= kPcxBufferBytes) WriteBlock();
}

void PcxWriter::PcxEncodeLine(std::span<const std::uint8_t> plane, std::size_t start,
                              std::size_t count) {
  if (start <= plane.size() && count <= plane.size() - start) {
    EncodeBytes(plane.data() + start, count, plane.size() - start);
    return;
  }
  std::vector<std::uint8_t> line(count, 0);
  if (start < plane.size())
    std::copy(plane.begin() + static_cast<std::ptrdiff_t>(start), plane.end(), line.begin());
  EncodeBytes(line.data(), count, count);
}

PcxOutcome PcxWriter::PcxFinish() {
  if (fill_ > 0 && !failed_ && !sink_.Write(std::span(buffer_.data(), fill_))) failed_ = true;
  fill_ = 0;
  return failed_ ? PcxOutcome::kWriteError : PcxOutcome::kOk;
}

}  // namespace pcx
