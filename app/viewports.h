#pragma once

#include "graphics/graphics.h"
#include "graphics/saved_state.h"

namespace app {

// Tools and trackers draw in the canvas window; everything else on the
// whole screen. Both clip.
inline void SetCanvasViewport(graphics::Graphics& g) {
  g.setviewport(0, 0, 639, 299, graphics::Clip::On);
}
inline void SetScreenViewport(graphics::Graphics& g) {
  g.setviewport(0, 0, 639, 479, graphics::Clip::On);
}

// The canvas viewport for the life of the guard; the viewport and write
// mode of before come back after it.
class CanvasViewport {
 public:
  explicit CanvasViewport(graphics::Graphics& g) : saved_(g) { SetCanvasViewport(g); }

 private:
  graphics::SavedState saved_;
};

}  // namespace app
