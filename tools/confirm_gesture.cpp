/*
 * Advances a machine of three states, idle, following and held, by one step per press, keeping the
 * state in the shared app state. The tool's action runs only from held, on a press without the
 * right button.
 */
#include "tools/confirm_gesture.h"

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"

namespace tools {

void ConfirmTwiceGesture(app::App& app, int x, int y, int buttons, TrackerAction action) {
  app::AppState& s = app.state;
  trackers::Tracker& tracker = s.trackers->Current();
  const bool left = buttons & platform::kLeftButton;
  const bool right = buttons & platform::kRightButton;
  switch (s.drag_state) {
    case trackers::kDragIdle:
      if (left) Anchor(app, tracker, x, y);
      break;
    case trackers::kDragFollowing:
      if (left) {
        s.drag_state = trackers::kDragHeld;
      } else {
        app::MouseHideGuard hidden(app.mouse);
        tracker.Hide();
        s.drag_state = trackers::kDragIdle;
      }
      break;
    case trackers::kDragHeld:
      if (right) {
        s.drag_state = trackers::kDragFollowing;
      } else {
        app::MouseHideGuard hidden(app.mouse);
        tracker.Hide();
        // Idle is set before the action runs, so End or a null action leaves the gesture finished;
        // only Repeat puts it back to held.
        s.drag_state = trackers::kDragIdle;
        if (action && action(app, tracker) == AfterAction::Repeat) {
          s.drag_state = trackers::kDragHeld;
        }
      }
      break;
    default:
      break;
  }
  app.mouse.WaitForRelease();
}

}  // namespace tools
