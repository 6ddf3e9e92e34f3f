// Polygons of up to 50 vertices, outlined or filled.
#include "tools/polygons.h"

#include <array>

#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/chain_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<PolygonsState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Polygon;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<PolygonsState>(state);
  c[0] = o.polygon_fill_option;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<PolygonsState>(state);
  o.polygon_fill_option = c[0];
}

// Draws the polygon of the tracker's vertices with the panel's colours,
// pattern and thickness: filled, or outlined and closed by a line from the
// first vertex to the last.
void Commit(app::App& app) {
  const app::AppState& s = app.state;
  const trackers::PolygonTracker& tracker = s.trackers->Polygon();
  std::array<graphics::Point, trackers::kMaxPolygonPoints> points;
  for (int i = 0; i < tracker.count; ++i) points[i] = {tracker.points[i].x, tracker.points[i].y};
  const std::span<const graphics::Point> vertices(points.data(), tracker.count);
  graphics::Graphics& g = app.g;
  g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
  g.setwritemode(graphics::WriteMode::Copy);
  g.setcolor(s.foreground_colour);
  g.setfillstyle(s.fill_pattern, s.background_colour);
  if (app::StateOf<PolygonsState>(app, kPolygons).polygon_fill_option == 1) {
    g.fillpoly(vertices);
  } else {
    g.drawpoly(vertices);
    g.line(vertices.front().x, vertices.front().y, vertices.back().x, vertices.back().y);
  }
}

// A left click fixes the moving vertex where the following step put it and
// starts a new one there.
void AddVertex(app::App& app, int, int) {
  trackers::PolygonTracker& tracker = app.state.trackers->Polygon();
  tracker.AddPoint();
  tracker.Show();
}

// Any other press draws the polygon.
constexpr ChainActions kPolygonChain{.extend = AddVertex, .finish = Commit};

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ChainGesture(app, app.state.trackers->Polygon(), x, y, buttons, kPolygonChain);
}

}  // namespace

const app::Tool kPolygons{
    .button = app::layout::Button::Poligonos,
    .number = 9,
    .label = "POLIGONOS",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 57, .rows = 1, .counts = {2}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
