#pragma once

#include <optional>
#include <string>

#include "platform/printer/page_image.h"

namespace page_reading {

// Whether pdftoppm is there to rasterise a PDF.
bool CanRasterisePdf();

// The top left width x height pixels of the PDF's first page, rasterised
// with pdftoppm at the page's resolution (ink where a pixel is black). At
// under four times an image's own resolution pdftoppm smooths it, so the
// page is rasterised at four times and each pixel read from its 4 x 4
// cell. None when pdftoppm fails.
std::optional<platform::PageImage> RasterisedPdf(const std::string& path, int width, int height,
                                                 int pixels_per_inch = 240);

// A PNG read back through libpng (ink where a pixel is dark), with the
// resolution it states; none when the build has no libpng or the file is
// not a PNG.
std::optional<platform::PageImage> ReadPng(const std::string& path);

// The first place where two pages differ, or none when they are the same
// size and every pixel agrees.
std::optional<std::string> Difference(const platform::PageImage& got,
                                      const platform::PageImage& expected);

}  // namespace page_reading
