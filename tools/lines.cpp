// Lines: chains of segments, each fixed by a click, freehand while held.
#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Line;
}

// Does not wait for the release: while the left button is held, each pass
// draws from the last point to the pointer, so a drag is a freehand chain.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  app::AppState& s = app.state;
  trackers::LineTracker& tracker = s.trackers->Line();
  const auto px = static_cast<std::int16_t>(x);
  const auto py = static_cast<std::int16_t>(y);
  const bool left = buttons & platform::kLeftButton;
  switch (s.drag_state) {
    case trackers::kDragIdle:
      if (left) {
        tracker.SetVisibly(px, py, px, py, 7);
        s.line_chain.last_point_painted = false;
        s.drag_state = trackers::kDragFollowing;
      }
      break;
    case trackers::kDragFollowing: {
      // A button held still would paint the same pixels on every pass.
      if (left && s.line_chain.last_point_painted && px == tracker.x1 && py == tracker.y1) break;
      app::MouseHideGuard hidden(app.mouse);
      tracker.Hide();
      if (left) {
        app.g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
        app.g.setwritemode(graphics::WriteMode::Copy);
        app.g.setcolor(s.foreground_colour);
        app.g.line(tracker.x1, tracker.y1, px, py);
        tracker.SetVisibly(px, py, px, py, 7);
        s.line_chain.last_point_painted = true;
      } else {
        s.drag_state = trackers::kDragIdle;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

const app::Tool kLines{
    .button = app::layout::Button::Lineas,
    .number = 3,
    .label = "LINEAS",
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
