// Greys: a rectangle in dithered black and white, four greys or grey edges.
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

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Rect;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.grey_option;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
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
  if (RunGreys(block, app.state.options.grey_option, app.state.foreground_colour,
               app.state.background_colour))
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
    .options =
        {.first_icon = 54, .rows = 1, .counts = {3}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
