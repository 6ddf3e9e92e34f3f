#pragma once

namespace app {

struct App;

// The zoom panel's picture of the magnifier's frame.
void DrawZoom(App& app);

}  // namespace app
