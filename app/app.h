#pragma once

#include "app/app_state.h"
#include "app/icon_sheet.h"
#include "app/mouse.h"
#include "app/tool_state.h"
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
  // The selected tool; start-up chooses the pencil.
  const Tool* tool = nullptr;
  ToolStates tool_states;
};

// The state a tool made, as its own type; for the tool's own hooks.
template <typename State>
State& StateOf(App& app, const Tool& tool) {
  return As<State>(app.tool_states.Of(tool));
}
template <typename State>
const State& StateOf(const App& app, const Tool& tool) {
  return As<State>(app.tool_states.Of(tool));
}

}  // namespace app
