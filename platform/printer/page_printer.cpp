/*
 * Gathers the bytes of one print and, on Close, renders and delivers them as a single page.
 */
#include "platform/printer/page_printer.h"

#include <algorithm>
#include <utility>

namespace platform {

PagePrinter::PagePrinter(const PageRenderer& renderer, std::unique_ptr<PageOutput> output)
    : renderer_(renderer), output_(std::move(output)) {}

bool PagePrinter::Open() {
  return true;
}

std::size_t PagePrinter::Write(std::span<const std::uint8_t> bytes) {
  // bytes_ never grows past kMostBytes, so the subtraction cannot wrap; a full buffer takes 0.
  const std::size_t taken = std::min(bytes.size(), kMostBytes - bytes_.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
  return taken;
}

void PagePrinter::Close() {
  // A print that sent nothing (an area selection cancelled) is no page.
  if (!bytes_.empty()) output_->Deliver(renderer_.Render(bytes_), title_);
  bytes_.clear();
  // A title serves one print only.
  title_.clear();
}

}  // namespace platform
