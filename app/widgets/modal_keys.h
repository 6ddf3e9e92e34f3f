#pragma once

#include "app/widgets/modal_pointer.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/termination.h"

namespace widgets {

// What ended one wait of a modal dialog that answers to keys as well as to
// presses: a pass with a button down, or a key.
struct PressOrKey {
  enum class Kind { Press, Key };
  Kind kind = Kind::Press;
  PointerPass pass;  // where the pointer was; the buttons down for a press
  // The byte read for a key; 0 for an extended key, whose scan code is
  // read with it, so that an arrow answers nothing.
  unsigned char key = 0;
};

// Shows the pointer, then reads passes until a button is down or a key
// waits. Each pass tests the keyboard, reads the position, tests the
// keyboard again (reading the position can bring keys), and only then
// reads the buttons, once: a key that came before a press answers first
// and leaves the press unread for the next wait, and since the buttons are
// read on every pass without a key, the keyboard test never reads them in
// their place. A termination raised in the wait hides the pointer again
// before it unwinds, so the popup's close finds the counter as it left it.
inline PressOrKey NextPressOrKey(ModalPointer& pointer, platform::MouseDriver& mouse,
                                 platform::Keyboard& keyboard) {
  pointer.Show();
  const auto key = [&](const PressOrKey& at) {
    PressOrKey next = at;
    next.kind = PressOrKey::Kind::Key;
    next.key = keyboard.ReadKey();
    if (next.key == 0) keyboard.ReadKey();
    return next;
  };
  try {
    PressOrKey next;
    for (;;) {
      if (keyboard.KeyWaiting()) return key(next);
      const platform::PointerPosition position = mouse.Position();
      next.pass.x = position.x;
      next.pass.y = position.y;
      if (keyboard.KeyWaiting()) return key(next);
      next.pass.buttons = mouse.Buttons();
      if (next.pass.buttons != 0) return next;
    }
  } catch (const platform::TerminationRequested&) {
    pointer.Hide();
    throw;
  }
}

}  // namespace widgets
