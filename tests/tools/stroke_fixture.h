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
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace stroke_fixture {

using platform::kLeftButton;
using platform::kMiddleButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

// The stroke tools' buttons share the first row of tool buttons.
constexpr int kPanelY = panel::kLapiz.y;
constexpr int kLapizX = panel::kLapiz.x, kLineasX = panel::kLineas.x;
constexpr int kPoligonosX = panel::kPoligonos.x, kEspiralesX = panel::kEspirales.x;
constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kOptionsSiX = testing_support::options::kSi.x;
constexpr int kOptionsSiY = testing_support::options::kSi.y;
constexpr int kPaletteY = panel::kPaletteY;
constexpr int kThicknessY = panel::kThin.y, kThinX = panel::kThin.x, kThickX = panel::kThick.x;

// The options dialog: icon j of row r.
inline int IconX(int j) {
  return testing_support::options::Icon(j, 0).x;
}
inline int IconY(int r) {
  return testing_support::options::Icon(0, r).y;
}
inline int PaletteX(int colour) {
  return panel::PaletteSwatch(colour).x;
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
