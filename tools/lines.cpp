// Lines: chains of segments, each fixed by a click, freehand while held.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Line;
}

}  // namespace

const app::Tool kLines{
    .button = app::layout::Button::Lineas,
    .number = 3,
    .label = "LINEAS",
    .tracker = ChooseTracker,
};

}  // namespace tools
