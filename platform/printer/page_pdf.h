#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/printer/page_image.h"

namespace platform {

// The page as a PDF file of one page exactly its size: one black and white
// image at the page's resolution filling it (compressed with Flate when the
// build has zlib), so a PDF reader or a print queue puts every pixel where
// the printer would. The title (UTF-8) names the document.
std::vector<std::uint8_t> PagePdf(const PageImage& page, std::string_view title_utf8);

}  // namespace platform
