/*
 * Opens a popup with the mouse pointer hidden and restores screen and pointer on closing.
 */
#include "app/widgets/modal_popup.h"

namespace widgets {

ModalPopup::ModalPopup(graphics::Graphics& g, platform::MouseDriver& mouse, int x1, int y1, int x2,
                       int y2, int fill_colour, int frame_colour)
    : g_(g), mouse_(mouse), pointer_(mouse) {
  mouse_.Hide();
  g_.setwritemode(graphics::WriteMode::Copy);
  OpenPopup(g_, popup_, x1, y1, x2, y2, fill_colour, frame_colour);
}

ModalPopup::~ModalPopup() {
  const bool returned = std::uncaught_exceptions() == exceptions_at_open_;
  if (returned || terminating_) Close();
}

void ModalPopup::Close() {
  // This undoes only the dialog's own Show; the constructor's Hide still holds during ClosePopup
  // and is balanced by the last call.
  pointer_.Hide();
  ClosePopup(g_, popup_);
  mouse_.Show();
}

}  // namespace widgets
