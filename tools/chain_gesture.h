#pragma once

#include "tools/drag_gesture.h"

namespace tools {

// A tool's actions on a chain of lines or vertices, each fixed by a left
// press; any other press ends the chain.
struct ChainActions {
  // Once the first press has anchored the chain (optional).
  void (*started)(app::App& app) = nullptr;
  // True when a left press at (x, y) has nothing to add: the outline is
  // left as it is (optional).
  bool (*adds_nothing)(app::App& app, int x, int y) = nullptr;
  // A left press at (x, y), with the pointer and the outline hidden: the
  // chain grows and the tool puts its outline back.
  void (*extend)(app::App& app, int x, int y) = nullptr;
  // Any other press, with the pointer and the outline hidden: what the
  // chain leaves on the picture (optional).
  void (*finish)(app::App& app) = nullptr;
  // Lines do not wait, so that a held button draws on every pass.
  Release release = Release::Wait;
};

// One canvas press of the chain gesture on `tracker`, the current one.
void ChainGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                  const ChainActions& actions);

}  // namespace tools
