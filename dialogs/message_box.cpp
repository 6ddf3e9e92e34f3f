#include "dialogs/message_box.h"

#include <optional>
#include <string>

#include "app/widgets/modal_pointer.h"
#include "app/widgets/modal_popup.h"
#include "app/widgets/push_button.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/termination.h"

namespace dialogs {
namespace {

constexpr std::string_view kSi = "  SI";
constexpr std::string_view kNo = "  NO";
constexpr std::string_view kCancel = "CANCEL";

// The answer a key gives, where its button is shown: Enter and S say SI,
// N says NO, Escape backs out as far as the box lets it (CANCEL, else NO,
// else SI).
std::optional<Answer> AnswerOfKey(unsigned char key, MessageButtons buttons) {
  const bool no_shown = buttons != MessageButtons::Si;
  const bool cancel_shown = buttons == MessageButtons::SiNoCancel;
  switch (key) {
    case platform::kKeyEnter:
    case 'S':
    case 's':
      return Answer::Si;
    case 'N':
    case 'n':
      if (no_shown) return Answer::No;
      return std::nullopt;
    case platform::kKeyEscape:
      if (cancel_shown) return Answer::Cancel;
      if (no_shown) return Answer::No;
      return Answer::Si;
    default:
      return std::nullopt;
  }
}

// Each pass reads the pointer, then the buttons, then the keyboard, until
// a press on a shown button or a key that answers. The buttons are read on
// every pass, so a press seen by one reading is never passed over.
Answer WaitForAnswer(platform::MouseDriver& mouse, platform::Keyboard& keyboard,
                     MessageButtons buttons, const widgets::PushButton& si,
                     const widgets::PushButton& no, const widgets::PushButton& cancel) {
  const bool no_shown = buttons != MessageButtons::Si;
  const bool cancel_shown = buttons == MessageButtons::SiNoCancel;
  for (;;) {
    const platform::PointerPosition at = mouse.Position();
    if (mouse.Buttons() != 0) {
      if (widgets::InRegion(si, at.x, at.y)) return Answer::Si;
      if (no_shown && widgets::InRegion(no, at.x, at.y)) return Answer::No;
      if (cancel_shown && widgets::InRegion(cancel, at.x, at.y)) return Answer::Cancel;
    }
    if (!keyboard.KeyWaiting()) continue;
    const unsigned char key = keyboard.ReadKey();
    // An extended key's scan code is not a letter.
    if (key == 0) {
      if (keyboard.KeyWaiting()) keyboard.ReadKey();
      continue;
    }
    if (const std::optional<Answer> answer = AnswerOfKey(key, buttons)) return *answer;
  }
}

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
  // A key typed before the box showed answers nothing.
  platform::Keyboard& keyboard = app.machine.keyboard;
  keyboard.DiscardKeys();
  platform::MouseDriver& mouse = app.machine.mouse;
  return popup.Await([&] {
    widgets::ModalPointer pointer(mouse);
    pointer.Show();
    // A termination closes the popup, which wants the pointer hidden as it
    // opened it.
    try {
      return WaitForAnswer(mouse, keyboard, buttons, si, no, cancel);
    } catch (const platform::TerminationRequested&) {
      pointer.Hide();
      throw;
    }
  });
}

Answer Ask(app::App& app, std::string_view message, MessageButtons buttons) {
  const Answer answer = MessageBox(app, message, buttons);
  app.mouse.WaitForRelease();
  return answer;
}

}  // namespace dialogs
