// Clippings: a rectangle copied once or repeatedly with one of five
// operations (tool 6), or stretched into another rectangle (tool 11).
#include "app/app.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {
namespace {

using trackers::TrackerKind;

constexpr std::int16_t kCopyTool = 6;
constexpr std::int16_t kStretchTool = 11;
constexpr std::int16_t kStretchMode = 2;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables& o) {
  return o.clipping_mode == kStretchMode ? TrackerKind::TwoRect : TrackerKind::RectCopy;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.clipping_mode;
  c[1] = o.paste_operation;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.clipping_mode = c[0];
  o.paste_operation = c[1];
}

// One button serves two tool numbers, by the clipping mode.
void Chosen(app::App& app) {
  app.state.tool_number =
      app.state.options.clipping_mode == kStretchMode ? kStretchTool : kCopyTool;
}

}  // namespace

const app::Tool kClippings{
    .button = app::layout::Button::Recortes,
    .number = kCopyTool,
    .label = "RECORTES",
    .options =
        {.first_icon = 38, .rows = 2, .counts = {3, 5}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .chosen = Chosen,
};

}  // namespace tools
