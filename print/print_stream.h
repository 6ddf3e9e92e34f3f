#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/printer.h"

namespace print {

// The bytes of one print on their way to the printer. They are handed on a
// band at a time; once the printer takes fewer than it was given (switched
// off, out of paper, a reader gone, a write that stalled past its limit),
// the rest of the print is dropped at once and nothing more goes out.
// Without a printer every byte is kept, for a look at the whole stream.
class PrintStream {
 public:
  explicit PrintStream(platform::Printer* printer = nullptr) : printer_(printer) {}

  void Put(std::uint8_t byte) { buffer_.push_back(byte); }
  void Put(std::initializer_list<std::uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void PutRepeated(std::uint8_t byte, int count) {
    buffer_.insert(buffer_.end(), static_cast<std::size_t>(count), byte);
  }
  // A column count of a graphics command, low byte first.
  void PutCount(int n) {
    Put({static_cast<std::uint8_t>(n % 256), static_cast<std::uint8_t>(n / 256)});
  }
  void Reserve(std::size_t count) { buffer_.reserve(count); }

  // Hands what was put so far to the printer.
  void Flush();
  // The printer stopped taking bytes: the layouts stop too.
  bool Failed() const { return failed_; }

  // Without a printer: everything put.
  const std::vector<std::uint8_t>& Bytes() const { return buffer_; }

 private:
  platform::Printer* printer_;
  std::vector<std::uint8_t> buffer_;
  bool failed_ = false;
};

}  // namespace print
