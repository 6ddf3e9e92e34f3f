#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/printer.h"

namespace platform {

// The test machine's printer: keeps every byte it takes, answers a status
// the test sets, and can stop taking bytes after a given count, as a
// printer switched off in mid-page.
class RecordingPrinter final : public Printer {
 public:
  std::uint8_t Status() override { return status_; }
  bool Open() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  void Close() override { open_ = false; }

  void SetStatus(std::uint8_t status) { status_ = status; }
  // From then on, the printer takes bytes until it holds `byte_count` in all.
  void FailAfter(std::size_t byte_count) { capacity_ = byte_count; }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  void ClearBytes() { bytes_.clear(); }
  bool IsOpen() const { return open_; }
  int OpenCount() const { return open_count_; }

 private:
  std::uint8_t status_ = kPrinterReady;
  std::size_t capacity_ = std::numeric_limits<std::size_t>::max();
  std::vector<std::uint8_t> bytes_;
  bool open_ = false;
  int open_count_ = 0;
};

}  // namespace platform
