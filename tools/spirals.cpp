// Spirals: curves of a circle rolling on another.
#include "app/app.h"
#include "app/app_state.h"
#include "app/readout.h"
#include "app/tool.h"
#include "app/viewports.h"
#include "tools/handle_gesture.h"
#include "tools/spiral_drawing.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::SpiralTracker;
using trackers::TrackerKind;

// When a handle lay beyond the screen's edge, the pointer was put at the
// edge; until the pointer leaves that place, the parameters saved here
// stand, not what the clamped pointer would make of them.
struct SpiralHandleState : app::ToolState {
  bool clamped = false;
  std::int16_t pointer_x = 0;
  std::int16_t pointer_y = 0;
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
  std::int16_t d = 0;
};

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<SpiralHandleState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Spiral;
}

// Where the parameter of the tracker's mode is shown, so that it starts from
// its present value when the pointer moves.
graphics::Point Handle(const SpiralTracker& t) {
  const int rolling_x = t.x1 + SpiralTracker::kRollingOffset;
  switch (t.mode) {
    case trackers::kSpiralFixed:
      return {t.x1 + t.x2, t.y1};
    case trackers::kSpiralRolling:
      return {rolling_x + t.y2, t.y1};
    case trackers::kSpiralPen:
      return {rolling_x + t.d, t.y1};
    default:
      return {t.x1, t.y1};
  }
}

// Puts the pointer on the handle of the new mode. The mouse keeps it on the
// screen; a handle beyond the edge leaves the pointer at the edge, where the
// following step would shrink the parameter to the pointer: the parameters
// are kept until the pointer leaves that place.
void MovePointerToHandle(app::App& app, const SpiralTracker& tracker) {
  app::AppState& s = app.state;
  const graphics::Point handle = Handle(tracker);
  app.mouse.MouseSetPosition(handle.x, handle.y);
  int x = 0;
  int y = 0;
  app.mouse.MousePosition(x, y);
  // The program moved the pointer, not the user: the main loop is not to
  // see a move, but the readout shows the new place.
  s.pointer_x = s.last_x = static_cast<std::int16_t>(x);
  s.pointer_y = s.last_y = static_cast<std::int16_t>(y);
  app::SetScreenViewport(app.g);
  app::UpdateReadout(app);
  app::SetCanvasViewport(app.g);
  SpiralHandleState& kept = app::StateOf<SpiralHandleState>(app, kSpirals);
  kept.clamped = x != handle.x || y != handle.y;
  kept.pointer_x = s.pointer_x;
  kept.pointer_y = s.pointer_y;
  kept.x1 = tracker.x1;
  kept.y1 = tracker.y1;
  kept.x2 = tracker.x2;
  kept.y2 = tracker.y2;
  kept.d = tracker.d;
}

// A press with the pointer still at a clamped handle: the following step of
// this pass has tracked the edge, so the kept parameters come back.
void RestoreClampedHandle(app::App& app, int x, int y) {
  SpiralTracker& tracker = app.state.trackers->Spiral();
  SpiralHandleState& kept = app::StateOf<SpiralHandleState>(app, kSpirals);
  if (!kept.clamped) return;
  kept.clamped = false;
  if (x != kept.pointer_x || y != kept.pointer_y) return;
  const bool was_visible = tracker.visible;
  tracker.Hide();
  tracker.x1 = kept.x1;
  tracker.y1 = kept.y1;
  tracker.x2 = kept.x2;
  tracker.y2 = kept.y2;
  tracker.d = kept.d;
  if (was_visible) tracker.Show();
}

void StartDiagram(app::App& app) {
  app::StateOf<SpiralHandleState>(app, kSpirals).clamped = false;
}

void NextHandle(app::App& app) {
  SpiralTracker& tracker = app.state.trackers->Spiral();
  tracker.NextMode();
  MovePointerToHandle(app, tracker);
}

void DrawFigure(app::App& app) {
  const SpiralTracker& tracker = app.state.trackers->Spiral();
  DrawSpiral(app,
             SpiralFigure{.x1 = tracker.x1,
                          .y1 = tracker.y1,
                          .fixed_radius = tracker.x2,
                          .rolling_radius = tracker.y2,
                          .pen = tracker.d},
             app.state.foreground_colour);
}

// Left clicks step through the parameters, any other press draws the
// spiral.
constexpr HandleActions kSpiralHandles{
    .started = StartDiagram,
    .pressed = RestoreClampedHandle,
    .next_handle = NextHandle,
    .finish = DrawFigure,
};

void OnCanvas(app::App& app, int x, int y, int buttons) {
  HandleGesture(app, app.state.trackers->Spiral(), x, y, buttons, kSpiralHandles);
}

}  // namespace

const app::Tool kSpirals{
    .button = app::layout::Button::Espirales,
    .number = 10,
    .label = "ESPIRALES",
    .make_state = MakeState,
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
