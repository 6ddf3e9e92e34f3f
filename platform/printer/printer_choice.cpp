/*
 * Builds the printer a setting names and, for an empty setting, one that picks between local
 * devices and a queue. DefaultPrinter chooses afresh at each Status and Open, then holds that
 * choice from a successful Open until Close, so all the bytes of a print reach one printer.
 */
#include "platform/printer/printer_choice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "platform/printer/cups_queue.h"
#include "platform/printer/page_file.h"
#include "platform/printer/page_printer.h"

namespace platform {
namespace {

constexpr std::string_view kCupsPrefix = "cups:";

bool AnyExists(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // Only asks whether the path exists, without opening the device.
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return true;
  }
  return false;
}

}  // namespace

// device_paths_ is declared before devices_, so the list is copied before it is moved from.
DefaultPrinter::DefaultPrinter(std::vector<std::string> devices, std::unique_ptr<Printer> queue)
    : device_paths_(devices),
      devices_(std::move(devices), HostPrinter::MissingPath::kNoPrinter),
      queue_(std::move(queue)),
      current_(&devices_) {
  Choose();
}

void DefaultPrinter::Choose() {
  // A device plugged in or pulled out during a print must not divert Write or Close to a printer
  // that was never opened.
  if (printing_) return;
  current_ = AnyExists(device_paths_) ? static_cast<Printer*>(&devices_) : queue_.get();
}

std::uint8_t DefaultPrinter::Status() {
  Choose();
  return current_->Status();
}

bool DefaultPrinter::Open() {
  Choose();
  // A failed open leaves printing_ false, so the next call may choose again.
  printing_ = current_->Open();
  return printing_;
}

std::size_t DefaultPrinter::Write(std::span<const std::uint8_t> bytes) {
  return current_->Write(bytes);
}

void DefaultPrinter::Close() {
  current_->Close();
  printing_ = false;
}

void DefaultPrinter::NameJob(std::string_view title_cp437) {
  // Both get the title, since the choice may still change when the print opens.
  devices_.NameJob(title_cp437);
  queue_->NameJob(title_cp437);
}

std::unique_ptr<Printer> PrinterNamed(std::string_view setting, const PageRenderer& renderer) {
  if (setting.empty()) {
    return std::make_unique<DefaultPrinter>(
        std::vector<std::string>{"/dev/usb/lp0", "/dev/lp0"},
        std::make_unique<PagePrinter>(renderer, std::make_unique<CupsQueue>("")));
  }
  // Tested before the endings, so "cups:a.pdf" is a queue called "a.pdf", not a file.
  if (setting.starts_with(kCupsPrefix)) {
    return std::make_unique<PagePrinter>(
        renderer, std::make_unique<CupsQueue>(std::string(setting.substr(kCupsPrefix.size()))));
  }
  if (const std::optional<PageFormat> format = PageFormatOfName(setting)) {
    return std::make_unique<PagePrinter>(renderer,
                                         std::make_unique<PageFile>(std::string(setting), *format));
  }
  return std::make_unique<HostPrinter>(std::vector<std::string>{std::string(setting)},
                                       HostPrinter::MissingPath::kNewFile);
}

std::unique_ptr<Printer> PrinterFromEnvironment(const PageRenderer& renderer) {
  const char* named = std::getenv("PINTAVELOZ_LPT1");
  // An unset variable counts as an empty setting.
  return PrinterNamed(named != nullptr ? named : "", renderer);
}

}  // namespace platform
