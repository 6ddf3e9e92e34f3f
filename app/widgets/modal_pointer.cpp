/*
 * Polls the mouse for modal loops. The flag shown_ pairs each driver Show with one Hide, and last_
 * carries the position between passes so that movement can be detected.
 */
#include "app/widgets/modal_pointer.h"

namespace widgets {

void ModalPointer::Show() {
  if (shown_) return;
  mouse_.Show();
  shown_ = true;
}

void ModalPointer::Hide() {
  if (!shown_) return;
  mouse_.Hide();
  shown_ = false;
}

PointerPass ModalPointer::Read() {
  const platform::PointerPosition position = mouse_.Position();
  PointerPass pass;
  pass.x = position.x;
  pass.y = position.y;
  pass.buttons = mouse_.Buttons();
  // Without an earlier position, the pass counts as not moved.
  pass.moved = last_ && *last_ != position;
  last_ = position;
  return pass;
}

PointerPass ModalPointer::NextPress() {
  Show();
  for (;;) {
    const PointerPass pass = Read();
    if (pass.buttons != 0) return pass;
  }
}

PointerPass ModalPointer::NextPass() {
  Show();
  // Seeding last_ lets even the first pass report a move.
  if (!last_) last_ = mouse_.Position();
  for (;;) {
    const PointerPass pass = Read();
    if (pass.buttons != 0 || pass.moved) return pass;
  }
}

void ModalPointer::WaitForRelease() {
  while (mouse_.Buttons() != 0) {
  }
}

}  // namespace widgets
