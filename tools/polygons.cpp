// Polygons of up to 50 vertices, outlined or filled.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Polygon;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.polygon_fill_option;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.polygon_fill_option = c[0];
}

}  // namespace

const app::Tool kPolygons{
    .button = app::layout::Button::Poligonos,
    .number = 9,
    .label = "POLIGONOS",
    .options =
        {.first_icon = 57, .rows = 1, .counts = {2}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
};

}  // namespace tools
