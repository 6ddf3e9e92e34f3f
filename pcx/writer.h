#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pcx/byte_stream.h"
#include "pcx/chunks.h"
#include "pcx/outcome.h"
#include "platform/simd_path.h"

namespace pcx {

// The size of the writer's and the reader's buffer: files are written and
// read in blocks of this many bytes.
inline constexpr std::size_t kPcxBufferBytes = 1024;

// The buffered writer of one PCX file. Bytes go to the sink in blocks of
// 1024; PcxFinish writes what is left (at most 1024 bytes). After a failed
// write the rest is dropped and PcxFinish reports kWriteError. The caller
// creates and closes the file; a new writer starts with an empty buffer.
class PcxWriter {
 public:
  explicit PcxWriter(ByteSink& sink, platform::SimdPath path = platform::SimdPath::kFastest)
      : sink_(sink), encode_chunk_(PcxEncodeChunkFor(path)) {}
  PcxWriter(const PcxWriter&) = delete;
  PcxWriter& operator=(const PcxWriter&) = delete;

  void PcxPutByte(std::uint8_t byte) {
    buffer_[fill_++] = byte;
    if (fill_ >= kPcxBufferBytes) WriteBlock();
  }

  // Encodes `count` bytes of the plane from `start` as one line: runs of up
  // to 63 equal bytes as 192 + length and the byte; a lone byte below 192 as
  // itself; a lone byte of 192 or more as 193 and the byte. Bytes beyond the
  // end of the plane are taken as 0.
  void PcxEncodeLine(std::span<const std::uint8_t> plane, std::size_t start, std::size_t count);

  // Writes out the bytes left in the buffer; kOk or kWriteError.
  PcxOutcome PcxFinish();

  bool Failed() const { return failed_; }

 private:
  // `readable` (>= count) bytes may be read from `bytes`.
  void EncodeBytes(const std::uint8_t* bytes, std::size_t count, std::size_t readable);
  // Writes the first 1024 bytes and keeps the rest at the front.
  void WriteBlock();

  ByteSink& sink_;
  PcxEncodeChunk encode_chunk_;
  // A chunk of 64 bytes may put up to 128 bytes (and store 16 more) past
  // the block before it goes out.
  std::array<std::uint8_t, kPcxBufferBytes + 160> buffer_{};
  std::size_t fill_ = 0;
  bool failed_ = false;
};

}  // namespace pcx
