/*
 * Runs one step per press of a gesture with two states, idle and following; a left press leaves it
 * following, so the tool's actions decide how many handles there are.
 */
#include "tools/handle_gesture.h"

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"

namespace tools {

void HandleGesture(app::App& app, trackers::Tracker& tracker, int x, int y, int buttons,
                   const HandleActions& actions) {
  app::AppState& s = app.state;
  const bool left = buttons & platform::kLeftButton;
  switch (s.drag_state) {
    case trackers::kDragIdle:
      if (left) {
        app::MouseHideGuard hidden(app.mouse);
        Anchor(app, tracker, x, y);
        tracker.Show();
        if (actions.started) actions.started(app);
      }
      break;
    case trackers::kDragFollowing: {
      app::MouseHideGuard hidden(app.mouse);
      if (actions.pressed) actions.pressed(app, x, y);
      if (left) {
        // Called without a null check, as finish is below, so a tool must set both.
        actions.next_handle(app);
      } else {
        tracker.Hide();
        actions.finish(app);
        s.drag_state = trackers::kDragIdle;
      }
      break;
    }
    default:
      break;
  }
  app.mouse.WaitForRelease();
}

}  // namespace tools
