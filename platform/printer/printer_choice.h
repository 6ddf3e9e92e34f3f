#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/printer/host_printer.h"
#include "platform/printer/page_image.h"

namespace platform {

// The printer with no name: a printer device when one is there (the
// devices are asked in order before every print), otherwise the queue
// (CUPS's default destination), so a user prints out of the box.
class DefaultPrinter final : public Printer {
 public:
  DefaultPrinter(std::vector<std::string> devices, std::unique_ptr<Printer> queue);

  std::uint8_t Status() override;
  bool Open() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  void Close() override;
  void NameJob(std::string_view title_cp437) override;

  // The printer the next print goes to.
  const Printer& Current() const { return *current_; }

 private:
  void Choose();

  std::vector<std::string> device_paths_;
  HostPrinter devices_;
  std::unique_ptr<Printer> queue_;
  Printer* current_;
  bool printing_ = false;
};

// The printer a PINTAVELOZ_LPT1 setting names:
//   "cups:" or "cups:QUEUE"   the default CUPS destination, or that one
//   a name ending in .pdf or .png   a page file of each print
//   any other name            a device, file or FIFO taking the bytes
//   empty (unset)             /dev/usb/lp0, /dev/lp0, else CUPS's default
// The page printers draw their pages with `renderer`, which must outlive
// the printer.
std::unique_ptr<Printer> PrinterNamed(std::string_view setting, const PageRenderer& renderer);
std::unique_ptr<Printer> PrinterFromEnvironment(const PageRenderer& renderer);

}  // namespace platform
