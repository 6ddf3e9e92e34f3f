// Circles and ellipses, outlined or filled.
#include "tools/circles.h"

#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "app/trackers/tracker.h"
#include "tools/confirm_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<CirclesState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState& state) {
  const auto& o = app::As<CirclesState>(state);
  return o.ellipse_flag == 1 ? TrackerKind::Ellipse : TrackerKind::Circle;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<CirclesState>(state);
  c[0] = static_cast<std::int16_t>(o.filled_flag * 2 + o.ellipse_flag);
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<CirclesState>(state);
  o.ellipse_flag = static_cast<std::int16_t>(c[0] % 2);
  o.filled_flag = static_cast<std::int16_t>(c[0] / 2);
}

// The tracker holds the centre in x1, y1 and the radii in x2, y2. A filled
// shape takes the pattern in the background colour inside an outline in the
// foreground colour; no aspect correction, a circle is equal radii in pixels.
AfterAction DrawCircle(app::App& app, trackers::Tracker& t) {
  const app::AppState& s = app.state;
  graphics::Graphics& g = app.g;
  g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
  g.setwritemode(graphics::WriteMode::Copy);
  g.setcolor(s.foreground_colour);
  g.setfillstyle(s.fill_pattern, s.background_colour);
  if (app::StateOf<CirclesState>(app, kCircles).filled_flag == 1) {
    g.fillellipse(t.x1, t.y1, t.x2, t.y2);
  } else {
    g.ellipse(t.x1, t.y1, 0, 360, t.x2, t.y2);
  }
  return AfterAction::End;
}

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ConfirmTwiceGesture(app, x, y, buttons, DrawCircle);
}

}  // namespace

const app::Tool kCircles{
    .button = app::layout::Button::Circulos,
    .number = 4,
    .label = "CIRCULOS",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 26, .rows = 1, .counts = {4}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
