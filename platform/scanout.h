#pragma once

#include <array>
#include <cstdint>

#include "platform/simd_path.h"
#include "platform/vga.h"

namespace platform {

// The pixel values the palette indexes show, in the window's pixel format,
// through the palette registers and the DAC: one per index, and every pair
// of neighbouring indexes as one 64-bit value, so that scan-out stores two
// pixels at a time.
struct ShownPalette {
  std::array<std::uint32_t, 16> single{};
  std::array<std::uint64_t, 256> pair{};  // (left << 4) | right
  // Byte b of each index's value, for table look-ups sixteen at a time.
  alignas(16) std::array<std::array<std::uint8_t, 16>, 4> bytes{};
};

// Makes one pixel value from 8-bit red, green and blue.
using PixelFormatter = std::uint32_t (*)(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                         const void* format);

ShownPalette MakeShownPalette(const Vga& vga, PixelFormatter formatter, const void* format);

// Converts screen rows first_row..last_row to 32-bit pixels, each logical
// pixel a scale x scale block. target points at the top-left of the screen;
// pitch_bytes is the distance between target rows. Scan-out has an AVX2, an
// SSSE3 and the portable path; kFastest is AVX2 where the processor has it,
// and kAvx512 asks for AVX2.
void ScanOutRows(const Vga& vga, const ShownPalette& palette, int first_row, int last_row,
                 int scale, std::uint8_t* target, int pitch_bytes,
                 SimdPath path = SimdPath::kFastest);

}  // namespace platform
