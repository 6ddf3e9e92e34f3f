// Circles and ellipses, outlined or filled.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/drag_gesture.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables& o) {
  return o.ellipse_flag == 1 ? TrackerKind::Ellipse : TrackerKind::Circle;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = static_cast<std::int16_t>(o.filled_flag * 2 + o.ellipse_flag);
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.ellipse_flag = static_cast<std::int16_t>(c[0] % 2);
  o.filled_flag = static_cast<std::int16_t>(c[0] / 2);
}

// The shape is fixed by the drag gesture; what the tool draws comes with it.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  DragGesture(app, x, y, buttons, nullptr);
}

}  // namespace

const app::Tool kCircles{
    .button = app::layout::Button::Circulos,
    .number = 4,
    .label = "CIRCULOS",
    .options =
        {.first_icon = 26, .rows = 1, .counts = {4}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
