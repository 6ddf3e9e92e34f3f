#include "dialogs/options_dialog.h"

#include "app/app.h"
#include "app/widgets/popup.h"
#include "app/widgets/push_button.h"

namespace dialogs {
namespace {

constexpr int kMarkColour = 3;
constexpr int kPaperColour = 15;

void DrawMark(graphics::Graphics& g, int row, int choice, int colour) {
  g.setcolor(colour);
  g.rectangle(190 + 20 * choice, 260 + 20 * row, 210 + 20 * choice, 279 + 20 * row);
}

}  // namespace

void ChooseOptions(app::App& app, int first_icon, int rows) {
  graphics::Graphics& g = app.g;
  auto& count = app.state.option_count;
  auto& choice = app.state.option_choice;

  app.mouse.MouseHide();
  g.setwritemode(graphics::WriteMode::Copy);
  widgets::Popup popup;
  widgets::OpenPopup(g, popup, 180, 250, 400, 400, 15, 14);
  int icon = first_icon;
  for (int r = 0; r < rows; ++r) {
    for (int j = 0; j < count[r]; ++j) {
      g.putimage(191 + 20 * j, 261 + 20 * r, app.icons.OptionIcon(icon), graphics::PutOp::Copy);
      ++icon;
    }
  }
  widgets::PushButton yes;
  widgets::PlacePushButton(g, yes, 250, 360, 320, 380, widgets::kButtonFace,
                           widgets::kButtonCaption, "  SI");
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(0);
  g.outtextxy(225, 345, "ELIGE OPCIONES");
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setwritemode(graphics::WriteMode::Copy);
  for (int r = 0; r < rows; ++r) DrawMark(g, r, choice[r], kMarkColour);
  app.mouse.MouseShow();

  widgets::RunDialogLoop(g, popup, [&] {
    for (;;) {
      int x = 0;
      int y = 0;
      app.mouse.MousePosition(x, y);
      const bool pressed = app.mouse.MousePressed();
      if (pressed && y > 260 && x > 190 && y < 260 + 20 * rows) {
        const int r = (y - 260) / 20;
        if (x < 190 + 20 * count[r]) {
          app.mouse.MouseHide();
          DrawMark(g, r, choice[r], kPaperColour);
          choice[r] = static_cast<app::Int16>((x - 190) / 20);
          DrawMark(g, r, choice[r], kMarkColour);
          app.mouse.MouseShow();
        }
      }
      if (pressed && widgets::InRegion(yes, x, y)) return;
    }
  });

  app.mouse.MouseHide();
  widgets::ClosePopup(g, popup);
  app.mouse.MouseShow();
}

}  // namespace dialogs
