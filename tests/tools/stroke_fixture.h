#pragma once

// What the stroke tools' tests share: the panel's places, a screen read back
// as palette indexes, and a reference canvas drawn straight with the
// graphics library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/offscreen_display.h"
#include "platform/scripted/script.h"
#include "platform/vga.h"
#include "tests/support/scenario.h"

namespace stroke_fixture {

using platform::kLeftButton;
using platform::kMiddleButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;

constexpr int kPanelY = 415;
constexpr int kLapizX = 20, kLineasX = 50, kPoligonosX = 140, kEspiralesX = 170;
constexpr int kRestX = 600, kRestY = 460;
constexpr int kOptionsSiX = 285, kOptionsSiY = 370;
constexpr int kPaletteY = 355;
constexpr int kThicknessY = 385, kThinX = 345, kThickX = 355;

// The options dialog: icon j of row r.
inline int IconX(int j) {
  return 191 + 20 * j + 5;
}
inline int IconY(int r) {
  return 261 + 20 * r + 5;
}
inline int PaletteX(int colour) {
  return 210 + 10 * colour + 5;
}

// A rectangle of the screen as palette indexes, row by row.
inline std::vector<int> Pixels(const platform::Vga& vga, int top, int bottom) {
  std::vector<int> pixels;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < 640; ++x) pixels.push_back(testing_support::ScreenPixel(vga, x, y));
  }
  return pixels;
}
inline std::vector<int> CanvasPixels(Session& s) {
  return Pixels(s.machine().vga, 0, 299);
}
inline std::vector<int> PanelPixels(Session& s) {
  return Pixels(s.machine().vga, 300, 479);
}

// Where two screens differ first, as "x,y: a != b", or empty.
inline std::string FirstDifference(const std::vector<int>& a, const std::vector<int>& b, int top) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      return std::to_string(i % 640) + "," + std::to_string(top + static_cast<int>(i / 640)) +
             ": " + std::to_string(a[i]) + " != " + std::to_string(b[i]);
    }
  }
  return a.size() == b.size() ? "" : "sizes differ";
}

// The graphics library in graphics mode with the canvas viewport, black, as
// the tools find it: what a stroke must give, drawn directly.
struct ReferenceCanvas {
  ReferenceCanvas() {
    g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    g.initgraph(driver, mode, "");
    g.setviewport(0, 0, 639, 299, graphics::Clip::On);
    g.setwritemode(graphics::WriteMode::Copy);
  }
  std::vector<int> CanvasPixels() const { return Pixels(vga, 0, 299); }
  platform::Vga vga;
  platform::OffscreenDisplay display;
  graphics::Graphics g{vga, display};
};

// Appends every step of `more` to `script`.
inline Script& Then(Script& script, const Script& more) {
  for (const auto& step : more.Steps()) script.Hold(step.x, step.y, step.buttons, step.readings);
  return script;
}

}  // namespace stroke_fixture
