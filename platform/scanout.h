#pragma once

#include <array>
#include <cstdint>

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

// Ways to do the conversion. Fastest is the quickest this processor runs;
// the others choose one path, so that each can be checked against the
// portable one, which is the reference. A path the processor lacks falls
// back to the next slower one.
enum class ScanOutPath { Fastest, Avx2, Ssse3, Portable };

// Whether this processor runs the path itself rather than a fallback.
bool ScanOutPathAvailable(ScanOutPath path);

// Converts screen rows first_row..last_row to 32-bit pixels, each logical
// pixel a scale x scale block. target points at the top-left of the screen;
// pitch_bytes is the distance between target rows.
void ScanOutRows(const Vga& vga, const ShownPalette& palette, int first_row, int last_row,
                 int scale, std::uint8_t* target, int pitch_bytes,
                 ScanOutPath path = ScanOutPath::Fastest);

}  // namespace platform
