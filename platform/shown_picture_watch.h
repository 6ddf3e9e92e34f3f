#pragma once

#include <array>
#include <cstdint>

#include "platform/vga.h"

namespace platform {

// Tells whether what the screen shows changed since the last look. A
// program that redraws the same pixels (a readout label with the same text,
// a mark drawn again where it is) is not drawing anything new, and the
// machine may let it wait for the user. Only the rows marked since the last
// look are compared, so a look after a small redraw costs a few rows.
// It takes the VGA's recent rows, so there is one watch per VGA.
class ShownPictureWatch {
 public:
  explicit ShownPictureWatch(Vga& vga);

  // True when a marked row holds other bytes than at the last look, or a
  // palette index shows another colour.
  bool Changed();

 private:
  bool PaletteChanged();

  Vga& vga_;
  std::array<Plane, kPlaneCount> seen_planes_{};
  std::array<DacColour, 16> seen_colours_{};
  std::uint64_t seen_generation_ = 0;
  std::uint64_t seen_palette_generation_ = 0;
};

}  // namespace platform
