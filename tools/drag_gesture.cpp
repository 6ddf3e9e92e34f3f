#include "tools/drag_gesture.h"

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/trackers/drag_state.h"
#include "app/viewports.h"
#include "platform/mouse_driver.h"

namespace tools {

using trackers::Tracker;

void DragGesture(app::App& app, int x, int y, int buttons, TrackerAction action) {
  app::AppState& s = app.state;
  Tracker& tracker = s.trackers->Current();
  const bool left = buttons & platform::kLeftButton;
  const bool right = buttons & platform::kRightButton;
  switch (s.drag_state) {
    case trackers::kDragIdle:
      if (left) {
        tracker.SetVisibly(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                           static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 7);
        s.drag_state = trackers::kDragFollowing;
      }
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
        s.drag_state = trackers::kDragIdle;
        if (action) action(app, tracker);
      }
      break;
    default:
      break;
  }
  app.mouse.WaitForRelease();
}

void FollowPointer(app::App& app, int x, int y) {
  if (!trackers::DragFollows(app.state.drag_state)) return;
  app::MouseHideGuard hidden(app.mouse);
  app::CanvasViewport canvas(app.g);
  Tracker& tracker = app.state.trackers->Current();
  tracker.Hide();
  if (widgets::InRegion(app::layout::kCanvasWindow, x, y)) {
    tracker.TrackVisibly(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    tracker.Show();
  }
}

}  // namespace tools
