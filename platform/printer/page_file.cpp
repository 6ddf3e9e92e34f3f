/*
 * Turns a delivered page into a new file: the name's ending picks the format, and Deliver lays the
 * page on its sheet, encodes it and writes it under a free name. Status answers beforehand from
 * the folder's permissions and, for PNG, a trial encoding.
 */
#include "platform/printer/page_file.h"

#include <unistd.h>

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer/new_file.h"
#include "platform/printer/page_pdf.h"
#include "platform/printer/page_png.h"
#include "platform/printer/printer_status.h"

namespace platform {
namespace {

// `end` must be in lower case, since only the characters of `text` are folded.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[text.size() - end.size() + i]);
    if (std::tolower(c) != end[i]) return false;
  }
  return true;
}

// "out.pdf" gives ".", "/out.pdf" gives "/" and "a/out.pdf" gives "a".
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Encodes one blank pixel on the first call and keeps the answer for the life of the process.
bool PngWritable() {
  static const bool writable = PagePng(PageImage{1, 1, 240, {0}}).has_value();
  return writable;
}

}  // namespace

std::optional<PageFormat> PageFormatOfName(std::string_view path) {
  if (EndsWithNoCase(path, ".pdf")) return PageFormat::kPdf;
  if (EndsWithNoCase(path, ".png")) return PageFormat::kPng;
  return std::nullopt;
}

PageFile::PageFile(std::string path, PageFormat format, PaperSize paper)
    : path_(std::move(path)), format_(format), paper_(paper) {}

std::uint8_t PageFile::Status() {
  if (format_ == PageFormat::kPng && !PngWritable()) return kPrinterAbsent;
  // Making a file takes write and search permission on the folder; the file itself need not exist.
  return access(FolderOf(path_).c_str(), W_OK | X_OK) == 0 ? kPrinterReady : kPrinterAbsent;
}

bool PageFile::Deliver(const PageImage& page, std::string_view title_cp437) {
  const PageImage sheet = OnSheet(page, paper_);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (format_ == PageFormat::kPdf) {
    bytes = PagePdf(sheet, Cp437ToUtf8(title_cp437));
  } else {
    bytes = PagePng(sheet);
  }
  if (!bytes) return false;
  const std::optional<std::string> name = WriteNewFile(path_, *bytes);
  if (!name) return false;
  // Set only on success, so a failed delivery leaves the previous page's name.
  last_name_ = *name;
  return true;
}

}  // namespace platform
