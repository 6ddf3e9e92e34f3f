#pragma once

#include <string>

#include "platform/vga.h"

namespace testing_support {

// The palette index of a pixel of video memory.
int ScreenPixel(const platform::Vga& vga, int x, int y);

// A rectangle of video memory as text: a newline, then a line a row with
// one hex digit (0-9, A-F) a pixel, each ended by a newline, to compare
// with an R"(...)" block written under the call. Every test of pixels
// shows its regions this one way.
std::string RegionText(const platform::Vga& vga, int x, int y, int width, int height);

// A region of one colour, as RegionText writes it.
std::string UniformRegionText(char digit, int width, int height);

}  // namespace testing_support
