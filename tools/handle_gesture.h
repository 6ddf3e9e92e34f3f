#pragma once

#include "tools/drag_gesture.h"

namespace tools {

// A tool's actions on a diagram whose parameters the pointer adjusts one
// after the other, each at its handle: the spirals. Every action runs with
// the pointer hidden.
struct HandleActions {
  // Once the first press has anchored the diagram and shown it (optional).
  void (*started)(app::App& app) = nullptr;
  // Every later press at (x, y), before it is taken (optional).
  void (*pressed)(app::App& app, int x, int y) = nullptr;
  // A left press: the next parameter, and the pointer on its handle.
  void (*next_handle)(app::App& app) = nullptr;
  // Any other press, with the diagram hidden: what the parameters draw.
  void (*finish)(app::App& app) = nullptr;
};

// One canvas press of the handle gesture on `tracker`, the current one: the
// first left press shows the diagram at once. Waits for the release, so one
// press makes one step and a press that stops the drawing is no new click.
void HandleGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                   const HandleActions& actions);

}  // namespace tools
