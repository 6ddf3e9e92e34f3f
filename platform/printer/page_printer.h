#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/printer/page_image.h"

namespace platform {

// Where a page printer's pages go: a print queue or a file.
class PageOutput {
 public:
  virtual ~PageOutput() = default;
  // The BIOS status byte: 90h when a page can go out now.
  virtual std::uint8_t Status() = 0;
  // Hands one printed page on; false when it did not go out.
  virtual bool Deliver(const PageImage& page, std::string_view title_cp437) = 0;
};

// A printer that gives the host pages, not bytes: the bytes of a print,
// from its open to its close, are what the printer's language puts on
// paper, rendered and handed on as one page when the print ends. So each
// print is one job or one file, and one that fails part way sends only
// what it printed.
class PagePrinter final : public Printer {
 public:
  // More than any print of the painter (the largest is 140 KB): what goes
  // past it is refused, as a printer whose buffer is full.
  static constexpr std::size_t kMostBytes = std::size_t{16} << 20;

  PagePrinter(const PageRenderer& renderer, std::unique_ptr<PageOutput> output);

  std::uint8_t Status() override { return output_->Status(); }
  bool Open() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  void Close() override;
  void NameJob(std::string_view title_cp437) override { title_ = title_cp437; }

 private:
  const PageRenderer& renderer_;
  std::unique_ptr<PageOutput> output_;
  std::vector<std::uint8_t> bytes_;
  std::string title_;
};

}  // namespace platform
