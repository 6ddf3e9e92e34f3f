// Text in the four stroked fonts, sized to a dragged rectangle.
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
  c[0] = static_cast<std::int16_t>(o.text_font - 1);
  c[1] = o.text_outline_option;
  c[2] = o.text_underline_option;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.text_font = static_cast<std::int16_t>(c[0] + 1);
  o.text_outline_option = c[1];
  o.text_underline_option = c[2];
}

// The shape is fixed by the drag gesture; what the tool draws comes with it.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  DragGesture(app, x, y, buttons, nullptr);
}

}  // namespace

const app::Tool kText{
    .button = app::layout::Button::Textos,
    .number = 7,
    .label = "TEXTOS",
    .options = {.first_icon = 30,
                .rows = 3,
                .counts = {4, 2, 2},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
