#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace png {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Writes a compressed PNG file of width x height pixels given row by row,
// three bytes (red, green, blue) each. False when the sizes do not match
// the pixels or the file cannot be written; no half-written file is left.
[[nodiscard]] bool WritePng(const std::string& path, int width, int height,
                            std::span<const std::uint8_t> rgb);

// The same for a picture of palette indexes, one byte per pixel; the file
// keeps the palette (at most 256 colours) and the indexes.
[[nodiscard]] bool WritePalettePng(const std::string& path, int width, int height,
                                   std::span<const Rgb> palette,
                                   std::span<const std::uint8_t> indexes);

}  // namespace png
