#pragma once

#include "tools/drag_gesture.h"

namespace tools {

// How each phase of a two-phase gesture ends: a left press moves straight
// on, or it first holds the outline, and a right press while held lets it
// follow again.
enum class PhaseEnd { Press, HoldThenPress };

// The clippings' actions on the two phases: the source rectangle follows
// the pointer first, then what it is copied to. Every action runs with the
// pointer hidden.
struct TwoPhaseActions {
  PhaseEnd phase_end = PhaseEnd::Press;
  // A left press ends the first phase at (x, y): the second outline
  // begins. False refuses it, and the first phase goes on.
  bool (*start_second)(app::App& app, int x, int y) = nullptr;
  // A press without the left button in the second phase: the second
  // outline is dropped and the first phase is back where it ended.
  void (*drop_second)(app::App& app) = nullptr;
  // The left press that ends the second phase: the copy.
  AfterAction (*act)(app::App& app) = nullptr;
};

// One canvas press of the two-phase gesture on `tracker`, the current one.
// Waits for the release, so one press makes one step.
void TwoPhaseGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                     const TwoPhaseActions& actions);

}  // namespace tools
