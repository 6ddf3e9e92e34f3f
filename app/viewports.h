#pragma once

#include "graphics/graphics.h"

namespace app {

// Tools and trackers draw in the canvas window; everything else on the
// whole screen. Both clip.
inline void SetCanvasViewport(graphics::Graphics& g) {
  g.setviewport(0, 0, 639, 299, graphics::Clip::On);
}
inline void SetScreenViewport(graphics::Graphics& g) {
  g.setviewport(0, 0, 639, 479, graphics::Clip::On);
}

}  // namespace app
