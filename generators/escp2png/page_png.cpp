/*
 * Passes a page's size and pixels to the palette PNG writer, paper colour first and ink second,
 * and returns its result.
 */
#include "generators/escp2png/page_png.h"

#include <array>

#include "generators/png/png_writer.h"

namespace escp {

bool WritePagePng(const std::string& path, const platform::PageImage& page) {
  static constexpr std::array<png::Rgb, 2> kPaperAndInk = {png::Rgb{255, 255, 255},
                                                           png::Rgb{24, 24, 32}};
  return png::WritePalettePng(path, page.width, page.height, kPaperAndInk, page.ink);
}

}  // namespace escp
