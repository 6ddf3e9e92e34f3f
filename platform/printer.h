#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// BIOS printer status bits (INT 17h).
inline constexpr std::uint8_t kPrinterTimeOut = 0x01;
inline constexpr std::uint8_t kPrinterIoError = 0x08;
inline constexpr std::uint8_t kPrinterSelected = 0x10;
inline constexpr std::uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr std::uint8_t kPrinterAcknowledge = 0x40;
inline constexpr std::uint8_t kPrinterNotBusy = 0x80;
inline constexpr std::uint8_t kPrinterReady = kPrinterNotBusy | kPrinterSelected;  // 90h

// The printer on LPT1.
class Printer {
 public:
  virtual ~Printer() = default;
  // The BIOS status byte.
  virtual std::uint8_t Status() = 0;
  // Opens the port for writing; false when the printer cannot be reached.
  virtual bool Open() = 0;
  // Sends bytes unchanged; returns how many the printer took. Never waits
  // without bound.
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;
  virtual void Close() = 0;
  // The name of the next print (code page 437), for a printer that keeps
  // prints as named jobs or files; one that takes bytes has no use for it.
  virtual void NameJob(std::string_view title_cp437) { static_cast<void>(title_cp437); }
};

}  // namespace platform
