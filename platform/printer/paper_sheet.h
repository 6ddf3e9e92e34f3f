#pragma once

#include "platform/printer/page_image.h"

namespace platform {

// A sheet of paper, in hundredths of a millimetre as print queues give it.
struct PaperSize {
  int width_hundredths_mm = 21000;
  int length_hundredths_mm = 29700;
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};
inline constexpr PaperSize kPaperA4{21000, 29700};

// The printed page on a sheet of that paper at the page's resolution: the
// print keeps its place at the sheet's top left, where the printer starts,
// and the rest is blank paper. A print wider than the paper that fits it
// turned (the large upright layout is 9.6 inches across with its margins,
// wider than A4 or Letter) is on the sheet turned a quarter, as a wide
// carriage would print it; one that fits neither way makes the sheet as
// large as the print, so that nothing is cut off and nothing is scaled.
PageImage OnSheet(const PageImage& print, PaperSize paper);

}  // namespace platform
