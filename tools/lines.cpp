// Lines: chains of segments, each fixed by a click, freehand while held.
#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/chain_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

// The chain under way: whether its last fixed point is already painted, so
// that a chain held still draws nothing new.
struct LineChainState : app::ToolState {
  bool last_point_painted = false;
};

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<LineChainState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Line;
}

void StartChain(app::App& app) {
  app::StateOf<LineChainState>(app, kLines).last_point_painted = false;
}

// A button held still would paint the same pixels on every pass.
bool HeldStill(app::App& app, int x, int y) {
  const trackers::LineTracker& tracker = app.state.trackers->Line();
  return app::StateOf<LineChainState>(app, kLines).last_point_painted && x == tracker.x1 &&
         y == tracker.y1;
}

// The segment from the last point to the pointer, which becomes the last
// point.
void DrawSegment(app::App& app, int x, int y) {
  app::AppState& s = app.state;
  trackers::LineTracker& tracker = s.trackers->Line();
  const auto px = static_cast<std::int16_t>(x);
  const auto py = static_cast<std::int16_t>(y);
  app.g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
  app.g.setwritemode(graphics::WriteMode::Copy);
  app.g.setcolor(s.foreground_colour);
  app.g.line(tracker.x1, tracker.y1, px, py);
  tracker.SetVisibly(px, py, px, py, kOutlineColour);
  app::StateOf<LineChainState>(app, kLines).last_point_painted = true;
}

// Does not wait for the release: while the left button is held, each pass
// draws from the last point to the pointer, so a drag is a freehand chain.
// A right press ends the chain without drawing.
constexpr ChainActions kLineChain{
    .started = StartChain,
    .adds_nothing = HeldStill,
    .extend = DrawSegment,
    .release = Release::DontWait,
};

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ChainGesture(app, app.state.trackers->Line(), x, y, buttons, kLineChain);
}

}  // namespace

const app::Tool kLines{
    .button = app::layout::Button::Lineas,
    .number = 3,
    .label = "LINEAS",
    .make_state = MakeState,
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
