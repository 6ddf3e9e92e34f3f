#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer/page_printer.h"
#include "platform/printer/paper_sheet.h"

namespace platform {

enum class PageFormat { kPdf, kPng };

// The format a printer file's name asks for (".pdf", ".png", in any case),
// or none: a file of any other name takes the printer's bytes unchanged.
std::optional<PageFormat> PageFormatOfName(std::string_view path);

// Pages written as files: each print a new file of one page on a sheet of
// `paper`, under the name given or, when that is taken, the next numbered
// one (out.pdf, out-2.pdf, ...); nothing is ever replaced.
class PageFile final : public PageOutput {
 public:
  PageFile(std::string path, PageFormat format, PaperSize paper = kPaperA4);

  // 90h when a file can be made in the folder (and, for PNG, the build has
  // libpng); 09h otherwise.
  std::uint8_t Status() override;
  bool Deliver(const PageImage& page, std::string_view title_cp437) override;

  // The name the last page took; empty before the first.
  const std::string& LastName() const { return last_name_; }

 private:
  std::string path_;
  PageFormat format_;
  PaperSize paper_;
  std::string last_name_;
};

}  // namespace platform
