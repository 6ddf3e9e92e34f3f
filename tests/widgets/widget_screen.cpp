/*
 * Runs the app's graphics and mouse on a scripted machine and reads video memory back for the
 * tests. A restore check paints the background, copies the planes, opens and closes a dialog, then
 * compares a second copy with the first.
 */
#include "tests/widgets/widget_screen.h"

#include <algorithm>
#include <cstdint>

#include "tests/support/region_text.h"

namespace widgets_testing {

// The app is built on the machine, so machine_ must stay declared before app_: it is then
// constructed first and destroyed last.
WidgetScreen::WidgetScreen(platform::Script script)
    : machine_(
          std::make_unique<platform::ScriptedMachine>(std::move(script), platform::DosSetup{})),
      app_(std::make_unique<app::App>(machine_->machine())) {
  int driver = graphics::kVga;
  int mode = graphics::kVgaHi;
  app_->g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  app_->g.initgraph(driver, mode, "");
  app_->mouse.MouseReset();
  app_->mouse.MouseShow();
}

int WidgetScreen::Pixel(int x, int y) const {
  return testing_support::ScreenPixel(machine_->vga, x, y);
}

std::string WidgetScreen::Pixels(int x1, int y1, int x2, int y2) const {
  // Both corners are included, hence the + 1: x from 1 to 14 gives 14 columns.
  return testing_support::RegionText(machine_->vga, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

void WidgetScreen::PaintBackground() {
  // The fixed seed repeats the same picture each run; it carries on from plane to plane, so their
  // contents differ.
  std::uint32_t seed = 12345;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::uint8_t* plane = machine_->vga.PlaneData(k);
    for (int i = 0; i < platform::kPlaneBytes; ++i) {
      seed = seed * 1664525u + 1013904223u;
      plane[i] = static_cast<std::uint8_t>(seed >> 24);
    }
  }
  machine_->vga.MarkAll();
}

Planes WidgetScreen::CopyPlanes() const {
  Planes planes;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::uint8_t* plane = machine_->vga.PlaneData(k);
    std::copy(plane, plane + platform::kPlaneBytes, planes[k].begin());
  }
  return planes;
}

std::string FirstDifference(const Planes& expected, const Planes& actual) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    for (int i = 0; i < platform::kPlaneBytes; ++i) {
      if (expected[k][i] != actual[k][i]) {
        // With 80 bytes a row, offset 165 reads as row 2 byte 5.
        return "plane " + std::to_string(k) + " row " + std::to_string(i / platform::kBytesPerRow) +
               " byte " + std::to_string(i % platform::kBytesPerRow);
      }
    }
  }
  return "";
}

}  // namespace widgets_testing
