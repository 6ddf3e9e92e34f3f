// Effects on a rectangle: mirror, flip, turn, colours, outline, shadow, fades.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/drag_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables& o) {
  return o.effect_number == 2 ? TrackerKind::Square : TrackerKind::Rect;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.effect_number;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.effect_number = c[0];
}

// The shape is fixed by the drag gesture; what the tool draws comes with it.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  DragGesture(app, x, y, buttons, nullptr);
}

}  // namespace

const app::Tool kEffects{
    .button = app::layout::Button::Efectos,
    .number = 8,
    .label = "EFECTOS",
    .options =
        {.first_icon = 46, .rows = 1, .counts = {8}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
