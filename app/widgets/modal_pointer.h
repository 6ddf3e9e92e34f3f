#pragma once

#include <exception>
#include <optional>

#include "platform/mouse_driver.h"

namespace widgets {

// One pass of a modal loop: where the pointer is, which buttons are down
// (bit 0 left, bit 1 right, bit 2 middle) and whether the pointer moved
// since the pass before.
struct PointerPass {
  int x = 0;
  int y = 0;
  int buttons = 0;
  bool moved = false;
};

// The pointer while a modal interaction waits for the user. It is shown for
// the answer and hidden again when the interaction returns, so the driver's
// counter is back where it was. An interaction unwound by an exception
// leaves the pointer as it is: a termination leaves graphics mode anyway,
// and the test machine's script running out shows the screen as the user
// last saw it. Each pass reads the position, then the buttons, once.
class ModalPointer {
 public:
  explicit ModalPointer(platform::MouseDriver& mouse) : mouse_(mouse) {}
  ~ModalPointer() {
    if (std::uncaught_exceptions() == exceptions_at_start_) Hide();
  }
  ModalPointer(const ModalPointer&) = delete;
  ModalPointer& operator=(const ModalPointer&) = delete;

  // Shows the pointer once; showing it again changes nothing.
  void Show();
  // Takes back what Show did, if anything.
  void Hide();

  // Shows the pointer, then reads passes until one with a button down.
  PointerPass NextPress();
  // Shows the pointer, then reads passes until one with a button down or
  // one where the pointer moved. The first call measures moves from where
  // the pointer stands when it is made.
  PointerPass NextPass();
  // Reads the buttons until all are up, so that one click acts once.
  void WaitForRelease();

 private:
  PointerPass Read();

  platform::MouseDriver& mouse_;
  const int exceptions_at_start_ = std::uncaught_exceptions();
  bool shown_ = false;
  std::optional<platform::PointerPosition> last_;
};

}  // namespace widgets
