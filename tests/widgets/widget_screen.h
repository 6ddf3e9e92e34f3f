#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/scripted/scripted_machine.h"

namespace widgets_testing {

using Planes = std::array<platform::Plane, platform::kPlaneCount>;

// A scripted machine in the 640 x 480 mode with the pointer shown, and no
// drive, icon sheet or program started: what a dialog finds when it opens.
class WidgetScreen {
 public:
  explicit WidgetScreen(platform::Script script = {});

  app::App& app() { return *app_; }
  graphics::Graphics& g() { return app_->g; }
  platform::ScriptedMachine& machine() { return *machine_; }
  platform::Keyboard& keyboard() { return app_->machine.keyboard; }

  // The palette index of a pixel, read from video memory.
  int Pixel(int x, int y) const;
  // The rectangle's pixels as text, one hex digit a pixel, rows ended by
  // a newline.
  std::string Pixels(int x1, int y1, int x2, int y2) const;
  // Fills the screen with a background whose four planes all differ, so
  // that a shifted, cut or swapped restore shows.
  void PaintBackground();
  Planes CopyPlanes() const;

 private:
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
};

// The first place where two screens differ, "" when they are equal.
std::string FirstDifference(const Planes& expected, const Planes& actual);

}  // namespace widgets_testing
