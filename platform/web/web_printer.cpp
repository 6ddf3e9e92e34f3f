#include "platform/web/web_printer.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

// The page takes the print's bytes and its title (UTF-8) during the call:
// it copies or renders them before it returns.
EM_JS(void, HandPrintToPage, (const std::uint8_t* bytes, std::size_t count, const char* title), {
  if (Module.pintavelozPrinted) Module.pintavelozPrinted(bytes, count, UTF8ToString(title));
});

}  // namespace

std::size_t WebPrinter::Write(std::span<const std::uint8_t> bytes) {
  const std::size_t taken = std::min(bytes.size(), kMostBytes - bytes_.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
  return taken;
}

void WebPrinter::Close() {
  if (!bytes_.empty()) HandPrintToPage(bytes_.data(), bytes_.size(), Cp437ToUtf8(title_).c_str());
  bytes_.clear();
  title_.clear();
}

}  // namespace platform
