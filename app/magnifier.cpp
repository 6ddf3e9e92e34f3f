#include "app/magnifier.h"

namespace app {

// The zoom comes with the magnifier tool; until then the panel stays black.
void DrawZoom(App&) {}

}  // namespace app
