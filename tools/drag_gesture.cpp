/*
 * Anchoring a tracker switches the shared drag state to following, and later calls move the
 * current tracker for as long as that state lasts.
 */
#include "tools/drag_gesture.h"

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/trackers/drag_state.h"
#include "app/viewports.h"

namespace tools {

using trackers::Tracker;

void Anchor(app::App& app, Tracker& tracker, int x, int y) {
  app::MouseHideGuard hidden(app.mouse);
  const auto px = static_cast<std::int16_t>(x);
  const auto py = static_cast<std::int16_t>(y);
  tracker.SetVisibly(px, py, px, py, kOutlineColour);
  app.state.drag_state = trackers::kDragFollowing;
}

void FollowPointer(app::App& app, int x, int y) {
  if (!trackers::DragFollows(app.state.drag_state)) return;
  app::MouseHideGuard hidden(app.mouse);
  app::CanvasViewport canvas(app.g);
  Tracker& tracker = app.state.trackers->Current();
  tracker.Hide();
  // Outside the window the corner is not updated, so the tracker keeps its last position inside
  // and stays hidden.
  if (widgets::InRegion(app::layout::kCanvasWindow, x, y)) {
    tracker.TrackVisibly(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    tracker.Show();
  }
}

}  // namespace tools
