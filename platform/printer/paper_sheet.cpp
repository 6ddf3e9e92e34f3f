/*
 * Copies a print onto the top left of a blank sheet, choosing the sheet's orientation and
 * enlarging it where the print would not fit.
 */
#include "platform/printer/paper_sheet.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {
namespace {

// Whole pixels of a length at the resolution, rounded to the nearest.
int PixelsOf(int hundredths_mm, int pixels_per_inch) {
  // Adding half the divisor rounds: A4's 21000 at 240 per inch gives 1984 pixels, and 29700 gives
  // 2806.
  constexpr long kHundredthsPerInch = 2540;
  return static_cast<int>(
      (static_cast<long>(hundredths_mm) * pixels_per_inch + kHundredthsPerInch / 2) /
      kHundredthsPerInch);
}

}  // namespace

PageImage OnSheet(const PageImage& print, PaperSize paper) {
  PageImage sheet;
  sheet.pixels_per_inch = print.pixels_per_inch;
  int width = PixelsOf(paper.width_hundredths_mm, print.pixels_per_inch);
  int height = PixelsOf(paper.length_hundredths_mm, print.pixels_per_inch);
  // A print 2304 wide and 1900 high turns the A4 sheet to 2806 x 1984; the print itself is not
  // rotated.
  if (print.width > width && print.width <= height && print.height <= width)
    std::swap(width, height);
  sheet.width = std::max(print.width, width);
  sheet.height = std::max(print.height, height);
  sheet.ink.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  // Copied row by row because the sheet's rows may be longer than the print's.
  for (int y = 0; y < print.height; ++y) {
    const auto from = print.ink.begin() + static_cast<std::ptrdiff_t>(y) * print.width;
    std::copy(from, from + print.width,
              sheet.ink.begin() + static_cast<std::ptrdiff_t>(y) * sheet.width);
  }
  return sheet;
}

}  // namespace platform
