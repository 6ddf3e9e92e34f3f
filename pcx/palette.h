#pragma once

#include <array>
#include <cstdint>

namespace pcx {

// One colour of the 16-colour palette as the VGA's colour registers hold it:
// red, green and blue as 6-bit levels 0..63.
struct PcxColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PcxColour&, const PcxColour&) = default;
};

// Palette index i (0..15) of the picture.
using PcxPalette = std::array<PcxColour, 16>;

// A 6-bit level as the file stores it: level x 4.04762 truncated, so 63 is
// 255 and 21 is 85.
std::uint8_t PcxLevelToByte(std::uint8_t level);

// A file's byte as a 6-bit level, rounded to the nearest level: every level
// written by PcxLevelToByte comes back unchanged, and 0, 85, 170, 255 are
// 0, 21, 42, 63. Truncating instead (byte x 0.24706) would darken every
// colour but those four by one level at each save and load.
std::uint8_t PcxByteToLevel(std::uint8_t byte);

// The 48 header bytes red, green, blue of indexes 0..15, and back.
std::array<std::uint8_t, 48> PcxPaletteBytes(const PcxPalette& palette);
PcxPalette PcxPaletteFromBytes(const std::array<std::uint8_t, 48>& bytes);

}  // namespace pcx
