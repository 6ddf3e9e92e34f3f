#pragma once

#include <array>
#include <vector>

#include "generators/fonts/jhf_reader.h"

namespace graphics::fonts {

// How heavy a face's strokes are: how many parallel strokes make up one
// pen line, so that accents and our own signs match the letters.
enum class StrokeWeight : int { Single = 1, Double = 2, Triple = 3 };

// The 256 glyphs of a stroked font by code page 437 byte, in Hershey units.
// ASCII 32..126 come from the Hershey font; 127 and 128..175 (accented
// letters, Spanish punctuation, currency and the other signs) are composed
// from its letters and our own strokes; 0..31 and 176..255 are blank cells
// as wide as a space.
std::array<HersheyGlyph, 256> ComposeCp437(const std::vector<HersheyGlyph>& ascii,
                                           StrokeWeight weight);

}  // namespace graphics::fonts
