#pragma once

#include <gtest/gtest.h>

#include <compare>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"

namespace fonts_test {

// The pixels that are not colour 0, as (x, y) screen positions.
struct Pixel {
  int x = 0;
  int y = 0;
  friend auto operator<=>(const Pixel&, const Pixel&) = default;
};

// A graphics library in mode 12h with every font registered, on a black
// screen, with the full-screen viewport.
class TextTest : public ::testing::Test {
 protected:
  TextTest();

  void ClearScreen();
  int PixelAt(int x, int y) const;
  // The lit pixels of the whole screen, sorted.
  std::vector<Pixel> Ink() const;
  // The lit pixels of one text drawn alone on a clear screen at (x, y).
  std::vector<Pixel> InkOf(std::string_view text, int x, int y);
  // A w x h region as text, one hex digit per pixel, rows joined by '\n'.
  std::string PixelText(int x, int y, int w, int h) const;

  std::unique_ptr<platform::Vga> vga_ = std::make_unique<platform::Vga>();
  platform::OffscreenDisplay display_;
  graphics::Graphics g_{*vga_, display_};
};

// A text of code page 437 bytes from UTF-8 source text.
std::string Cp437(std::string_view utf8);

}  // namespace fonts_test
