// The page a print puts on paper, drawn for the page by the 9-pin's own
// renderer: the page's printer (platform/web/web_printer.h) hands it the
// print's bytes, and it asks for their page here.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/printer/page_image.h"
#include "print/page_render.h"

namespace {

// What the page reads of the last page drawn: its size, its resolution and
// where its ink is (a byte a pixel, 1 ink), valid until the next one.
struct PrintedPage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t pixels_per_inch = 0;
  const std::uint8_t* ink = nullptr;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const PrintedPage* pintaveloz_render_page(const std::uint8_t* bytes,
                                                                          std::size_t count) {
  static platform::PageImage page;
  static PrintedPage printed;
  page = print::EscpPageRenderer().Render(std::span<const std::uint8_t>(bytes, count));
  printed = PrintedPage{page.width, page.height, page.pixels_per_inch, page.ink.data()};
  return &printed;
}
