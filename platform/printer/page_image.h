#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A printed page as ink on paper: one byte a pixel, 1 ink and 0 paper, row
// by row from the top left, at `pixels_per_inch` both ways.
struct PageImage {
  int width = 0;
  int height = 0;
  int pixels_per_inch = 240;
  std::vector<std::uint8_t> ink;
  int Ink(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};

// What a stream of printer bytes puts on paper. Printers that hand a page,
// not bytes, to the host (a print queue, a PDF or PNG file) take one; the
// bytes' meaning is the printer's language, which is not the machine's.
class PageRenderer {
 public:
  virtual ~PageRenderer() = default;
  virtual PageImage Render(std::span<const std::uint8_t> stream) const = 0;
};

}  // namespace platform
