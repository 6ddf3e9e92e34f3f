/*
 * Nests pointer hides: each Hide needs its own Show.
 */
#include "platform/mouse_driver.h"

namespace platform {

void MouseDriver::Show() {
  if (counter_ >= 0) return;
  ++counter_;
  if (counter_ == 0) OnVisibilityChanged(true);
}

void MouseDriver::Hide() {
  // Only the step from 0 to -1 reports; deeper hides just count.
  if (counter_ == 0) OnVisibilityChanged(false);
  --counter_;
}

void MouseDriver::ResetCounter() {
  counter_ = -1;
  // Reported even when the pointer was already hidden.
  OnVisibilityChanged(false);
}

}  // namespace platform
