#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/printer/page_image.h"

namespace print {

// Where the needles of a 9-pin ESC/P printer put their dots, read from the
// bytes sent to it. Places are in the printer's own units: across in
// 1/240 inch (a column of ESC "Z"; a column of ESC "L" is two), down in
// 1/216 inch (ESC "3", ESC "J"). Eight needles are used, 3/216 inch apart,
// bit 7 of a graphics byte the top one.
inline constexpr int kAcrossPerInch = 240;
inline constexpr int kDownPerInch = 216;
inline constexpr int kNeedlePitch = 3;
inline constexpr int kDefaultLineSpacing = 36;  // 1/6 inch

struct Dot {
  int x = 0;
  int y = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
};

struct Paper {
  std::vector<Dot> dots;
  // The graphics columns that were cut short by the end of the stream.
  int missing_columns = 0;
  // Bytes the reader does not know (text, other commands), passed over.
  int unknown_bytes = 0;
};

// The commands a print of the painter uses: CR, LF (to the next line and
// back to the left), ESC "3" n (line spacing n/216), ESC "J" n (feed
// n/216 now), ESC "Z" and ESC "L" (n = low + 256 x high columns of graphics
// at 240 or 120 an inch), ESC "@" (back to the start-up spacing).
Paper ReadEscp(std::span<const std::uint8_t> stream);

// The page as ink on paper at 240 pixels an inch both ways, with a margin
// around the dots. Each dot is a round needle print about 1/60 inch
// across, as ink spreads on paper, so dots closer than that run together
// as they do on a real page.
inline constexpr int kMarginPixels = 48;  // 1/5 inch
platform::PageImage RenderPage(const Paper& paper);

// The pixel row of a place down the page, before the margin.
inline int PixelRowOf(int y) {
  return y * kAcrossPerInch / kDownPerInch;
}

// The page a print's stream puts on paper, for the printers that hand the
// host a page.
class EscpPageRenderer final : public platform::PageRenderer {
 public:
  platform::PageImage Render(std::span<const std::uint8_t> stream) const override {
    return RenderPage(ReadEscp(stream));
  }
};

}  // namespace print
