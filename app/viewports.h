#pragma once

#include "app/panel_layout.h"
#include "graphics/graphics.h"
#include "graphics/saved_state.h"
#include "platform/vga.h"

namespace app {

// Tools and trackers draw in the canvas window; everything else on the
// whole screen. Both clip.
inline void SetCanvasViewport(graphics::Graphics& g) {
  constexpr widgets::Region kWindow = layout::kCanvasWindow;
  g.setviewport(kWindow.x1, kWindow.y1, kWindow.x2, kWindow.y2, graphics::Clip::On);
}
inline void SetScreenViewport(graphics::Graphics& g) {
  g.setviewport(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1, graphics::Clip::On);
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
