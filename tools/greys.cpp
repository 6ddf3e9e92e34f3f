// Greys: a rectangle in dithered black and white, four greys or grey edges.
#include "tools/greys.h"

#include <utility>

#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "app/trackers/tracker.h"
#include "tools/confirm_gesture.h"
#include "tools/effect_loops.h"
#include "tools/pixel_block.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<GreysState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Rect;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<GreysState>(state);
  c[0] = o.grey_option;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<GreysState>(state);
  o.grey_option = c[0];
}

// The greys work on the part of the rectangle inside the canvas window, as
// if that part had been marked: nothing outside the window is read or
// written (below it lies the control panel). The gesture then ends.
AfterAction ApplyGreys(app::App& app, trackers::Tracker& t) {
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
  const Area area = ClipToCanvas(t.x1, t.y1, t.x2, t.y2);
  if (area.empty()) return AfterAction::End;
  PixelBlock block(app, area.left, area.top, area.right, area.bottom);
  if (RunGreys(block, app::StateOf<GreysState>(app, kGreys).grey_option,
               app.state.foreground_colour, app.state.background_colour))
    block.Write(app);
  return AfterAction::End;
}

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ConfirmTwiceGesture(app, x, y, buttons, ApplyGreys);
}

}  // namespace

const app::Tool kGreys{
    .button = app::layout::Button::Grises,
    .number = 15,
    .label = "GRISES",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 54, .rows = 1, .counts = {3}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
