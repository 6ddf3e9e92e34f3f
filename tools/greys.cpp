// Greys: a rectangle in dithered black and white, four greys or grey edges.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/drag_gesture.h"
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

// The shape is fixed by the drag gesture; what the tool draws comes with it.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  DragGesture(app, x, y, buttons, nullptr);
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
