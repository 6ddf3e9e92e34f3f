#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "generators/png/png_writer.h"
#include "platform/vga.h"

namespace png {

// The colours the sixteen palette indexes show now, through the palette
// registers and the DAC, in eight bits per primary.
std::array<Rgb, 16> ShownPalette(const platform::Vga& vga);

// The palette index of one pixel of video memory.
std::uint8_t VgaPixel(const platform::Vga& vga, int x, int y);

// The whole 640 x 480 screen as a palette PNG in the colours it shows.
[[nodiscard]] bool WriteScreenPng(const std::string& path, const platform::Vga& vga);

}  // namespace png
