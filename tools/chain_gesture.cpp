/*
 * Steps a chain through drag_state, one press a call: a left press anchors or extends it, another
 * press finishes it and returns to idle.
 */
#include "tools/chain_gesture.h"

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"

namespace tools {

void ChainGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                  const ChainActions& actions) {
  app::AppState& s = app.state;
  const bool left = buttons & platform::kLeftButton;
  switch (s.drag_state) {
    case trackers::kDragIdle:
      if (left) {
        Anchor(app, tracker, x, y);
        if (actions.started) actions.started(app);
      }
      break;
    case trackers::kDragFollowing: {
      // Tested before anything is hidden, so a press that adds nothing leaves the outline
      // undisturbed.
      if (left && actions.adds_nothing && actions.adds_nothing(app, x, y)) break;
      app::MouseHideGuard hidden(app.mouse);
      tracker.Hide();
      if (left) {
        actions.extend(app, x, y);
      } else {
        if (actions.finish) actions.finish(app);
        s.drag_state = trackers::kDragIdle;
      }
      break;
    }
    default:
      break;
  }
  // Reached after the guard's scope has closed, and also for presses that did nothing.
  if (actions.release == Release::Wait) app.mouse.WaitForRelease();
}

}  // namespace tools
