#pragma once

#include "platform/mouse_driver.h"

namespace app {

// The program's only way to the mouse: the driver's functions 0 to 4 and
// the two waiting patterns built on them.
class Mouse {
 public:
  explicit Mouse(platform::MouseDriver& driver) : driver_(driver) {}

  int MouseReset();
  void MouseShow() { driver_.Show(); }
  void MouseHide() { driver_.Hide(); }
  void MousePosition(int& x, int& y);
  int MouseButtons() { return driver_.Buttons(); }
  bool MousePressed() { return driver_.Buttons() != 0; }
  void MouseSetPosition(int x, int y) { driver_.SetPosition(x, y); }

  void WaitForRelease() {
    while (MousePressed()) {
    }
  }
  void WaitForClick() {
    while (!MousePressed()) {
    }
  }

 private:
  platform::MouseDriver& driver_;
};

// Hides the pointer for the life of the guard; nests like the driver does.
class MouseHideGuard {
 public:
  explicit MouseHideGuard(Mouse& mouse) : mouse_(mouse) { mouse_.MouseHide(); }
  ~MouseHideGuard() { mouse_.MouseShow(); }
  MouseHideGuard(const MouseHideGuard&) = delete;
  MouseHideGuard& operator=(const MouseHideGuard&) = delete;

 private:
  Mouse& mouse_;
};

}  // namespace app
