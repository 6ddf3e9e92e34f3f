#include "dialogs/message_box.h"

#include <string>

#include "app/widgets/modal_popup.h"
#include "app/widgets/push_button.h"

namespace dialogs {
namespace {

constexpr std::string_view kSi = "  SI";
constexpr std::string_view kNo = "  NO";
constexpr std::string_view kCancel = "CANCEL";

}  // namespace

Answer MessageBox(app::App& app, std::string_view message, MessageButtons buttons) {
  graphics::Graphics& g = app.g;
  // Copied: the message may live in what the caller changes meanwhile.
  const std::string text(message);
  const bool no_shown = buttons != MessageButtons::Si;
  const bool cancel_shown = buttons == MessageButtons::SiNoCancel;
  widgets::ModalPopup popup(g, app.machine.mouse, 190, 250, 460, 350, 15, 4);
  widgets::PushButton si;
  widgets::PushButton no;
  widgets::PushButton cancel;
  widgets::PlacePushButton(g, si, 210, 310, 280, 330, widgets::kButtonFace, widgets::kButtonCaption,
                           kSi);
  if (no_shown) {
    widgets::PlacePushButton(g, no, 290, 310, 360, 330, widgets::kButtonFace,
                             widgets::kButtonCaption, kNo);
  }
  if (cancel_shown) {
    widgets::PlacePushButton(g, cancel, 370, 310, 440, 330, widgets::kButtonFace,
                             widgets::kButtonCaption, kCancel);
  }
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(0);
  g.outtextxy(205, 270, text);
  for (;;) {
    const widgets::PointerPass press = popup.NextPress();
    if (widgets::InRegion(si, press.x, press.y)) return Answer::Si;
    if (no_shown && widgets::InRegion(no, press.x, press.y)) return Answer::No;
    if (cancel_shown && widgets::InRegion(cancel, press.x, press.y)) return Answer::Cancel;
  }
}

Answer Ask(app::App& app, std::string_view message, MessageButtons buttons) {
  const Answer answer = MessageBox(app, message, buttons);
  app.mouse.WaitForRelease();
  return answer;
}

}  // namespace dialogs
