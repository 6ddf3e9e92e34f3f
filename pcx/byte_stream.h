#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pcx {

// Where the writer's 1024-byte blocks go: a DOS file, or memory in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes every byte; false when any of them did not go out.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

// Where the reader's 1024-byte blocks come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills the front of `bytes` and gives how many came; 0 only at the end of
  // the file. No value on a read fault.
  virtual std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) = 0;
};

// A file held in memory, grown by every write.
class MemorySink final : public ByteSink {
 public:
  bool Write(std::span<const std::uint8_t> bytes) override;
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // The sizes of the writes in order: the block discipline shows here.
  const std::vector<std::size_t>& WriteSizes() const { return write_sizes_; }
  void Clear();

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::size_t> write_sizes_;
};

// Bytes in memory read as a file; the caller keeps them alive.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) override;
  // Starts again from the first byte.
  void Rewind() { position_ = 0; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace pcx
