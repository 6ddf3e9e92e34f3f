/*
 * Copies a rectangle of the picture in two ways. PasteBlock moves a whole screen image with
 * getimage and putimage, patching in the rows that the canvas window doesn't show. StretchBlock
 * works pixel by pixel on PixelBlocks held in memory, finding each source pixel through two
 * proportional maps and mixing it in with Combine, and writes the result back once at the end.
 */
#include "tools/clipping_copy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/picture_store.h"
#include "platform/vga.h"

namespace tools {
namespace {

constexpr widgets::Region kWindow = app::layout::kCanvasWindow;
constexpr std::size_t kHeaderBytes = 4;

// Sets or clears the pixel's bit in each of the row's four planes; clearing matters because the
// row already holds screen contents. Pixel 10 is bit 0x20 of byte 1 in each plane.
void SetImagePixel(std::uint8_t* row_planes, int row_bytes, int i, int colour) {
  const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (i & 7));
  for (int k = 0; k < 4; ++k) {
    std::uint8_t& byte = row_planes[k * row_bytes + (i >> 3)];
    byte = (colour >> k) & 1 ? static_cast<std::uint8_t>(byte | mask)
                             : static_cast<std::uint8_t>(byte & ~mask);
  }
}

// Where target column (or row) t of first..last takes its source from.
std::vector<int> ProportionalMap(int from, int to, int first, int last) {
  // Both ends map exactly and the points between round towards from: 10..19 onto 0..4 gives 10,
  // 12, 14, 16, 19. Needs first <= last; a single target point takes from, which also avoids
  // dividing by zero.
  std::vector<int> map;
  map.reserve(static_cast<std::size_t>(last - first + 1));
  for (int t = first; t <= last; ++t) {
    map.push_back(last == first ? from
                                : from + static_cast<int>(static_cast<std::int64_t>(to - from) *
                                                          (t - first) / (last - first)));
  }
  return map;
}

// With s = 5 and d = 3 the operations 1 to 4 give 6, 7, 1 and 10. NOT ignores d, and 15 - s keeps
// the result within four bits.
std::uint8_t Combine(int operation, std::uint8_t s, std::uint8_t d) {
  switch (operation) {
    case 1:
      return s ^ d;
    case 2:
      return s | d;
    case 3:
      return s & d;
    case 4:
      return static_cast<std::uint8_t>(15 - s);
    default:
      return s;
  }
}

// Edges are inclusive, so rectangles sharing a single column or row overlap.
bool Overlap(const Area& a, const Area& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool PasteBlock(app::App& app, const Area& source, int left, int top, graphics::PutOp op) {
  graphics::Graphics& g = app.g;
  const unsigned bytes = g.imagesize(source.left, source.top, source.right, source.bottom);
  if (bytes == 0) return false;
  std::vector<std::uint8_t> image(bytes);
  g.getimage(source.left, source.top, source.right, source.bottom, image.data());
  const int width = source.right - source.left + 1;
  const int row_bytes = (width + 7) / 8;
  // Each image row is four planes of row_bytes: at width 10 that is 8 bytes, so the fourth row
  // starts at byte 28.
  for (int y = source.top; y <= source.bottom; ++y) {
    if (y >= kWindow.y1 && y <= kWindow.y2) continue;
    std::uint8_t* row =
        image.data() + kHeaderBytes + static_cast<std::size_t>(y - source.top) * 4 * row_bytes;
    for (int i = 0; i < width; ++i)
      SetImagePixel(row, row_bytes, i, app::GetPicturePixel(app, source.left + i, y));
  }
  g.putimage(left, top, image, op);
  // Tells the repeated paste whether the copy can serve as its next source.
  return left >= kWindow.x1 && top >= kWindow.y1 && left + width - 1 <= kWindow.x2 &&
         top + (source.bottom - source.top) <= kWindow.y2;
}

void StretchBlock(app::App& app, const Area& source, const Area& target, int operation) {
  const std::vector<int> u = ProportionalMap(source.left, source.right, target.left, target.right);
  const std::vector<int> v = ProportionalMap(source.top, source.bottom, target.top, target.bottom);
  // A point off the picture is never written, so it keeps reading 0.
  const int band_row = app::kBandRows * app.state.band;
  const auto on_picture = [band_row](int x, int y) {
    // The picture has the screen's size.
    return x >= 0 && x < platform::kScreenWidth && band_row + y >= 0 &&
           band_row + y < platform::kScreenHeight;
  };
  if (!Overlap(source, target)) {
    // Nothing written is read again: the two rectangles alone are read,
    // however far apart they lie.
    const PixelBlock from(app, source.left, source.top, source.right, source.bottom);
    PixelBlock to(app, target.left, target.top, target.right, target.bottom);
    for (int y = target.top; y <= target.bottom; ++y) {
      const int source_row = v[y - target.top];
      for (int x = target.left; x <= target.right; ++x) {
        if (!on_picture(x, y)) continue;
        std::uint8_t& d = to.At(x, y);
        d = Combine(operation, from.At(u[x - target.left], source_row), d);
      }
    }
    to.Write(app);
    return;
  }
  // Later reads see earlier writes: column after column, top to bottom, in
  // one block that holds both rectangles.
  PixelBlock block(app, std::min(source.left, target.left), std::min(source.top, target.top),
                   std::max(source.right, target.right), std::max(source.bottom, target.bottom));
  // The order shows in the result: copying columns 0..9 onto 5..14 in the same rows, column 10
  // reads column 5, which already holds column 0.
  for (int x = target.left; x <= target.right; ++x) {
    for (int y = target.top; y <= target.bottom; ++y) {
      if (!on_picture(x, y)) continue;
      std::uint8_t& d = block.At(x, y);
      d = Combine(operation, block.At(u[x - target.left], v[y - target.top]), d);
    }
  }
  // The block also spans the source and the gap between, so only the target is written back.
  block.Write(app, target.left, target.top, target.right, target.bottom);
}

}  // namespace tools
