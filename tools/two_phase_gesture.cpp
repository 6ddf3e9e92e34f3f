/*
 * Steps a two-phase drag through drag_state, at most one transition a press. A left press moves it
 * forward; once an outline is out, a press without left moves it back. The tool's callbacks do the
 * work, and their answers decide the state that follows.
 */
#include "tools/two_phase_gesture.h"

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"

namespace tools {

namespace {

// The second phase begins, unless the tool refuses it.
void StartSecond(app::App& app, int x, int y, const TwoPhaseActions& actions) {
  // A refusal leaves the state as it was: following, or held when the phases hold.
  if (actions.start_second(app, x, y)) app.state.drag_state = trackers::kDragSecondFollowing;
}

void Act(app::App& app, const TwoPhaseActions& actions) {
  // Idle is set before the action runs; Repeat then returns to the second phase, so the next left
  // press can act again without a new first phase.
  app.state.drag_state = trackers::kDragIdle;
  if (actions.act(app) == AfterAction::Repeat) {
    app.state.drag_state = trackers::kDragSecondFollowing;
  }
}

}  // namespace

void TwoPhaseGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                     const TwoPhaseActions& actions) {
  app::AppState& s = app.state;
  const bool left = buttons & platform::kLeftButton;
  const bool holds = actions.phase_end == PhaseEnd::HoldThenPress;
  {
    // The inner block ends this guard before the wait for the release.
    app::MouseHideGuard hidden(app.mouse);
    switch (s.drag_state) {
      case trackers::kDragIdle:
        if (left) Anchor(app, tracker, x, y);
        break;
      case trackers::kDragFollowing:
        if (!left) {
          tracker.Hide();
          s.drag_state = trackers::kDragIdle;
        } else if (holds) {
          s.drag_state = trackers::kDragHeld;
        } else {
          StartSecond(app, x, y, actions);
        }
        break;
      case trackers::kDragHeld:
        if (!holds) break;  // only phases that hold come here
        if (left) {
          StartSecond(app, x, y, actions);
        } else {
          s.drag_state = trackers::kDragFollowing;
        }
        break;
      case trackers::kDragSecondFollowing:
        if (!left) {
          actions.drop_second(app);
          // Back to the state start_second was called from, so the next left press calls it again.
          s.drag_state = holds ? trackers::kDragHeld : trackers::kDragFollowing;
        } else if (holds) {
          s.drag_state = trackers::kDragSecondHeld;
        } else {
          Act(app, actions);
        }
        break;
      case trackers::kDragSecondHeld:
        if (!holds) break;  // only phases that hold come here
        if (left) {
          Act(app, actions);
        } else {
          s.drag_state = trackers::kDragSecondFollowing;
        }
        break;
      default:
        break;
    }
  }
  app.mouse.WaitForRelease();
}

}  // namespace tools
