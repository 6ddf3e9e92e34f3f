// Flood fill with the pattern in the background colour.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

const app::Tool kFill{
    .button = app::layout::Button::Relleno,
    .number = 5,
    .label = "RELLENO",
};

}  // namespace tools
