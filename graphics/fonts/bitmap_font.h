#pragma once

#include <array>
#include <cstdint>

namespace graphics::fonts {

// The 8 x 8 bitmap font, indexed by code page 437 byte: eight rows of one
// byte per character, top row first, bit 7 the leftmost pixel. Bytes 0..31
// are blank; every byte from 32 to 255 has the glyph the PC shows for it.
inline constexpr int kBitmapGlyphSize = 8;
using BitmapGlyph = std::array<std::uint8_t, kBitmapGlyphSize>;

extern const std::array<BitmapGlyph, 256> kBitmapFont;

}  // namespace graphics::fonts
