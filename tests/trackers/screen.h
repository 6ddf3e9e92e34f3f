#pragma once

#include <array>
#include <random>
#include <string>

#include "graphics/graphics.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"

namespace trackers::testing {

using NullDisplay = platform::OffscreenDisplay;

using Planes = std::array<platform::Plane, platform::kPlaneCount>;

// A bare VGA with the graphics library over it, set up as the trackers draw:
// the canvas window (0, 0)-(639, 299) as the viewport, clipping on.
class Screen {
 public:
  Screen();

  graphics::Graphics& graphics() { return graphics_; }
  platform::Vga& vga() { return vga_; }

  Planes Snapshot() const;
  // Every pixel of the screen a random colour.
  void FillRandom(std::mt19937& random);
  void Fill(int colour);
  int Pixel(int x, int y) const;
  // The region of `width` x `height` pixels from (left, top), one hex digit a
  // pixel and one line a row.
  std::string Region(int left, int top, int width = 16, int height = 8) const;

 private:
  NullDisplay display_;
  platform::Vga vga_;
  graphics::Graphics graphics_;
};

// A 16 x 8 region of one colour, as Screen::Region writes it.
std::string UniformRegion(char digit);

}  // namespace trackers::testing
