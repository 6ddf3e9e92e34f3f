#pragma once

#include "graphics/graphics.h"

namespace graphics {

// The viewport and the write mode as they were when the guard was made,
// set again when it goes: whoever switches them for a while cannot forget
// to switch them back.
class SavedState {
 public:
  explicit SavedState(Graphics& g)
      : g_(g), viewport_(g.getviewsettings()), write_mode_(g.getwritemode()) {}
  ~SavedState() {
    g_.setviewport(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom,
                   viewport_.clip);
    g_.setwritemode(write_mode_);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  Graphics& g_;
  Graphics::ViewportSettings viewport_;
  WriteMode write_mode_;
};

}  // namespace graphics
