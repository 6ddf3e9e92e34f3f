// Boxes: plain, patterned and gradient fills in a rectangle or square.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/drag_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables& o) {
  return o.box_shape_option == 1 ? TrackerKind::Square : TrackerKind::Rect;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.box_fill_option;
  c[1] = o.box_shape_option;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.box_fill_option = c[0];
  o.box_shape_option = c[1];
}

// The shape is fixed by the drag gesture; what the tool draws comes with it.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  DragGesture(app, x, y, buttons, nullptr);
}

}  // namespace

const app::Tool kBoxes{
    .button = app::layout::Button::Cuadros,
    .number = 0,
    .label = "CUADROS",
    .options =
        {.first_icon = 1, .rows = 2, .counts = {7, 2}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
