#pragma once

#include "app/app_state.h"
#include "app/icon_sheet.h"
#include "app/mouse.h"
#include "graphics/graphics.h"
#include "platform/machine.h"

namespace app {

// What every handler of the program works with: the machine, the graphics
// library, the mouse interface and the application state.
struct App {
  explicit App(platform::Machine machine_in)
      : machine(machine_in), g(machine.vga, machine.display), mouse(machine.mouse) {}

  platform::Machine machine;
  graphics::Graphics g;
  Mouse mouse;
  AppState state;
  IconSheet icons;
};

}  // namespace app
