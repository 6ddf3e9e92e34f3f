#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace platform {

// LPT1 in a browser: the page is the printer. It is always ready (90h); the
// bytes of one print, from its open to its close, are handed to the page
// when the print ends (Module.pintavelozPrinted), which has them drawn as
// the page the 9-pin would print and offers that page to the user. A print
// that sent nothing (an area selection cancelled) is no page.
class WebPrinter final : public Printer {
 public:
  // More than any print of the painter (the largest is 140 KB): what goes
  // past it is refused, as a printer whose buffer is full.
  static constexpr std::size_t kMostBytes = std::size_t{16} << 20;

  std::uint8_t Status() override { return kPrinterReady; }
  bool Open() override { return true; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  void Close() override;
  void NameJob(std::string_view title_cp437) override { title_ = title_cp437; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::string title_;
};

}  // namespace platform
