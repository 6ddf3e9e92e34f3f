#pragma once

#include <exception>
#include <utility>

#include "app/widgets/modal_pointer.h"
#include "app/widgets/popup.h"
#include "graphics/graphics.h"
#include "platform/mouse_driver.h"
#include "platform/termination.h"

namespace widgets {

// The popup of a modal dialog. It opens over the screen with the pointer
// hidden and write mode COPY, so the dialog places its widgets before the
// user sees the pointer; the first press it hands out shows the pointer.
// It closes in its destructor, with the pointer hidden around the close and
// the driver's counter back where it was: when the dialog returns, and when
// a termination request raised in one of its waits unwinds it, so that the
// screen under it is the picture again when the rescue copy reads it. Any
// other unwinding (the test machine's script running out) leaves the box on
// the screen as the user last saw it.
class ModalPopup {
 public:
  ModalPopup(graphics::Graphics& g, platform::MouseDriver& mouse, int x1, int y1, int x2, int y2,
             int fill_colour, int frame_colour);
  ~ModalPopup();
  ModalPopup(const ModalPopup&) = delete;
  ModalPopup& operator=(const ModalPopup&) = delete;

  // A wait for the user inside the dialog (a press, a release, typing in a
  // field), so that a termination request raised in it closes the popup.
  template <typename Wait>
  decltype(auto) Await(Wait&& wait) {
    try {
      return std::forward<Wait>(wait)();
    } catch (const platform::TerminationRequested&) {
      terminating_ = true;
      throw;
    }
  }

  // The next pass with a button down (any button), the pointer shown.
  PointerPass NextPress() {
    return Await([&] { return pointer_.NextPress(); });
  }
  void WaitForRelease() {
    Await([&] { pointer_.WaitForRelease(); });
  }
  // Hides the pointer until the popup closes.
  void HidePointer() { pointer_.Hide(); }

 private:
  void Close();

  graphics::Graphics& g_;
  platform::MouseDriver& mouse_;
  Popup popup_;
  ModalPointer pointer_;
  const int exceptions_at_open_ = std::uncaught_exceptions();
  bool terminating_ = false;
};

}  // namespace widgets
