#pragma once

#include "platform/printer.h"

namespace platform {

// LPT1 in a browser: no printer can be reached from the page yet, so the
// BIOS status says so (time-out and I/O error, 09h) and the print action
// reports it as it does for a missing printer.
class WebPrinter final : public Printer {
 public:
  std::uint8_t Status() override { return kPrinterTimeOut | kPrinterIoError; }
  bool Open() override { return false; }
  std::size_t Write(std::span<const std::uint8_t>) override { return 0; }
  void Close() override {}
};

}  // namespace platform
