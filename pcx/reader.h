#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pcx/byte_stream.h"
#include "pcx/chunks.h"
#include "pcx/writer.h"
#include "platform/simd_path.h"

namespace pcx {

// The buffered reader of one PCX file, reading blocks of 1024 bytes. Past
// the end of the file, or after a read fault, every byte reads as 0 and
// decoding stores nothing more, so a broken file always comes to an end.
// The caller opens and closes the file; a new reader starts empty.
class PcxReader {
 public:
  explicit PcxReader(ByteSource& source, platform::SimdPath path = platform::SimdPath::kFastest)
      : source_(source),
        decode_chunks_(PcxDecodeChunksFor(path)),
        decode_lines_(PcxDecodeLinesChunksFor(path)) {}
  PcxReader(const PcxReader&) = delete;
  PcxReader& operator=(const PcxReader&) = delete;

  std::uint8_t PcxGetByte() {
    std::uint8_t byte = 0;
    NextByte(byte);
    return byte;
  }

  // Decodes one line into `target` from `start` until at least `count`
  // bytes are produced: a byte below 192 is itself, a byte c of 192 or more
  // repeats the next byte c - 192 times (192 repeats it none). A run that
  // goes past `count` is stored whole in the bytes that follow, and the next
  // line starts with the next byte of the file. Nothing is stored at or past
  // the end of `target`: pass one row to keep a line inside its row, the
  // whole plane to let it run on. Gives the number of bytes produced, which
  // is less than `count` only when the file ended or a read failed.
  std::size_t PcxDecodeLine(std::span<std::uint8_t> target, std::size_t start, std::size_t count);

  // Decodes rows.size() lines of `count` bytes one after the other, exactly
  // as that many PcxDecodeLine(row, 0, count) calls on rows of `width`
  // bytes would: line i is stored from rows[i] (a null row is read but not
  // stored), no more than `width` bytes of it. Gives the number of lines
  // that came whole; fewer only when the file ended or a read failed, and
  // then the line that came short is stored as far as it came.
  std::size_t PcxDecodeLines(std::span<std::uint8_t* const> rows, std::size_t width,
                             std::size_t count);

  // Some read found the end of the file (or failed): the bytes that were
  // asked for then were not in the file.
  bool Ended() const { return ended_; }
  bool Failed() const { return failed_; }

 private:
  bool NextByte(std::uint8_t& byte) {
    if (position_ == fill_ && !Refill()) return false;
    byte = buffer_[1 + position_++];
    return true;
  }
  bool Refill();
  // One step read byte by byte: a literal, or a count byte and its value;
  // false at the end of the file.
  bool NextStep(std::size_t& length, std::uint8_t& value) {
    std::uint8_t c;
    if (!NextByte(c)) return false;
    length = 1;
    value = c;
    if (c < 192) return true;
    length = c - 192u;
    return NextByte(value);
  }
  // The line decoded byte by byte straight into the target.
  std::size_t DecodeSlow(std::span<std::uint8_t> target, std::size_t start, std::size_t count);

  // The block read, from buffer_[1]. One spare byte before it, as a chunk's
  // steps look at the byte before their kept one.
  const std::uint8_t* Block() const { return buffer_.data() + 1; }

  ByteSource& source_;
  PcxDecodeChunks decode_chunks_;
  PcxDecodeLinesChunks decode_lines_;
  // 64 bytes after the block, as the chunks of its last bytes are read whole.
  std::array<std::uint8_t, 1 + kPcxBufferBytes + 64> buffer_{};
  std::size_t position_ = 0;
  std::size_t fill_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  // Lines of up to kFastLineBytes are decoded here first, where a step may
  // store up to 64 bytes more than it keeps: then copied into the target.
  static constexpr std::size_t kFastLineBytes = 256;
  std::array<std::uint8_t, kFastLineBytes + 64 + 64> line_{};
};

}  // namespace pcx
