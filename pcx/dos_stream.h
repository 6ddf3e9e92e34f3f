#pragma once

#include "pcx/byte_stream.h"
#include "platform/dos/dos.h"

namespace pcx {

// The codec's blocks through a DOS file handle that the caller created or
// opened and will close. The first DOS error is kept for the caller.
class DosFileSink final : public ByteSink {
 public:
  DosFileSink(platform::Dos& dos, platform::FileHandle handle) : dos_(dos), handle_(handle) {}
  bool Write(std::span<const std::uint8_t> bytes) override;
  platform::DosError Error() const { return error_; }

 private:
  platform::Dos& dos_;
  platform::FileHandle handle_;
  platform::DosError error_ = platform::DosError::kNone;
};

class DosFileSource final : public ByteSource {
 public:
  DosFileSource(platform::Dos& dos, platform::FileHandle handle) : dos_(dos), handle_(handle) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) override;
  platform::DosError Error() const { return error_; }

 private:
  platform::Dos& dos_;
  platform::FileHandle handle_;
  platform::DosError error_ = platform::DosError::kNone;
};

}  // namespace pcx
