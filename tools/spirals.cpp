// Spirals: curves of a circle rolling on another.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Spiral;
}

}  // namespace

const app::Tool kSpirals{
    .button = app::layout::Button::Espirales,
    .number = 10,
    .label = "ESPIRALES",
    .tracker = ChooseTracker,
};

}  // namespace tools
