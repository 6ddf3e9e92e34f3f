/*
 * Keeps a copy of the bit planes and the sixteen shown colours and compares the VGA against it.
 * Unchanged generation counters end a look early; otherwise the rows marked since the last look
 * are compared and the copy is brought up to date. Each such look consumes the marks.
 */
#include "platform/shown_picture_watch.h"

#include <cstring>

namespace platform {

ShownPictureWatch::ShownPictureWatch(Vga& vga) : vga_(vga) {
  for (int k = 0; k < kPlaneCount; ++k)
    std::memcpy(seen_planes_[k].data(), vga_.PlaneData(k), kPlaneBytes);
  for (int i = 0; i < 16; ++i) seen_colours_[i] = vga_.ShownColour(i);
  // Rows marked so far are already in the copy, so their marks are dropped.
  vga_.TakeRecentRows();
  seen_generation_ = vga_.Generation();
  seen_palette_generation_ = vga_.PaletteGeneration();
}

bool ShownPictureWatch::Changed() {
  if (vga_.Generation() == seen_generation_ &&
      vga_.PaletteGeneration() == seen_palette_generation_) {
    return false;
  }
  seen_generation_ = vga_.Generation();
  bool changed = PaletteChanged();
  const Vga::RowSpan rows = vga_.TakeRecentRows();
  if (rows.first <= rows.last) {
    // Marks on rows 10 and 12 arrive as the span 10..12: offset 800, 240 bytes in each plane.
    const std::size_t offset = static_cast<std::size_t>(rows.first) * kBytesPerRow;
    const std::size_t count = static_cast<std::size_t>(rows.last - rows.first + 1) * kBytesPerRow;
    for (int k = 0; k < kPlaneCount; ++k) {
      std::uint8_t* seen = seen_planes_[k].data() + offset;
      const std::uint8_t* now = vga_.PlaneData(k) + offset;
      if (std::memcmp(seen, now, count) != 0) {
        changed = true;
        std::memcpy(seen, now, count);
      }
    }
  }
  return changed;
}

bool ShownPictureWatch::PaletteChanged() {
  if (vga_.PaletteGeneration() == seen_palette_generation_) return false;
  seen_palette_generation_ = vga_.PaletteGeneration();
  bool changed = false;
  for (int i = 0; i < 16; ++i) {
    const DacColour shown = vga_.ShownColour(i);
    if (shown != seen_colours_[i]) {
      changed = true;
      seen_colours_[i] = shown;
    }
  }
  return changed;
}

}  // namespace platform
