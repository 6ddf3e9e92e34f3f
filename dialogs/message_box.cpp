#include "dialogs/message_box.h"

#include <string>

#include "app/widgets/popup.h"
#include "app/widgets/push_button.h"

namespace dialogs {
namespace {

constexpr std::string_view kSi = "  SI";
constexpr std::string_view kNo = "  NO";
constexpr std::string_view kCancel = "CANCEL";

}  // namespace

int MessageBox(app::App& app, std::string_view message, int buttons) {
  graphics::Graphics& g = app.g;
  // Copied: the message may live in what the caller changes meanwhile.
  const std::string text(message);
  widgets::Popup popup;
  widgets::PushButton si;
  widgets::PushButton no;
  widgets::PushButton cancel;
  {
    const app::MouseHideGuard hidden(app.mouse);
    g.setwritemode(graphics::WriteMode::Copy);
    widgets::OpenPopup(g, popup, 190, 250, 460, 350, 15, 4);
    widgets::PlacePushButton(g, si, 210, 310, 280, 330, widgets::kButtonFace,
                             widgets::kButtonCaption, kSi);
    if (buttons > 1) {
      widgets::PlacePushButton(g, no, 290, 310, 360, 330, widgets::kButtonFace,
                               widgets::kButtonCaption, kNo);
    }
    if (buttons > 2) {
      widgets::PlacePushButton(g, cancel, 370, 310, 440, 330, widgets::kButtonFace,
                               widgets::kButtonCaption, kCancel);
    }
    g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
    g.setcolor(0);
    g.outtextxy(205, 270, text);
  }
  const int answer = widgets::RunDialogLoop(g, popup, [&] {
    for (;;) {
      int x = 0;
      int y = 0;
      app.mouse.MousePosition(x, y);
      if (!app.mouse.MousePressed()) continue;
      if (widgets::InRegion(si, x, y)) return kAnswerSi;
      if (buttons > 1 && widgets::InRegion(no, x, y)) return kAnswerNo;
      if (buttons > 2 && widgets::InRegion(cancel, x, y)) return kAnswerCancel;
    }
  });
  const app::MouseHideGuard hidden(app.mouse);
  widgets::ClosePopup(g, popup);
  return answer;
}

}  // namespace dialogs
