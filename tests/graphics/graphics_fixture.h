#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "graphics/graphics.h"
#include "platform/vga.h"
#include "tests/graphics/fake_display.h"

namespace graphics::testing {

// What the screen holds, plane by plane.
using Screen = std::array<platform::Plane, platform::kPlaneCount>;

// A VGA in the graphics mode with the library initialised on it.
class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest();

  // The colour of a screen pixel, read from the planes directly.
  int Pixel(int x, int y) const;
  // A screen region as text: a line per row, one hex digit per pixel, with a
  // newline before the first row and after each, to compare with R"(...)".
  std::string Region(int x, int y, int width = 16, int height = 8) const;
  // Fills the whole screen with a colour, or with deterministic noise of the
  // given colours, straight into the planes.
  void FillScreen(int colour);
  void FillNoise(unsigned seed, std::initializer_list<int> colours);
  Screen Snapshot() const;
  void Restore(const Screen& screen);

  platform::Vga vga;
  FakeDisplay display;
  Graphics g{vga, display};
};

}  // namespace graphics::testing
