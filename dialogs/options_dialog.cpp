/*
 * Shows rows of icons in a popup and lets presses move one mark per row until SI is pressed. The
 * choices change in the by-value block, which reaches the caller as the result.
 */
#include "dialogs/options_dialog.h"

#include "app/app.h"
#include "app/widgets/modal_popup.h"
#include "app/widgets/push_button.h"

namespace dialogs {
namespace {

constexpr int kMarkColour = 3;
constexpr int kPaperColour = 15;

// Neighbouring marks share a column: choice 0 ends at x 210, where choice 1 begins.
void DrawMark(graphics::Graphics& g, int row, int choice, int colour) {
  g.setcolor(colour);
  g.rectangle(190 + 20 * choice, 260 + 20 * row, 210 + 20 * choice, 279 + 20 * row);
}

}  // namespace

OptionBlock ChooseOptions(app::App& app, int first_icon, OptionBlock block) {
  graphics::Graphics& g = app.g;
  const int rows = block.rows;
  const auto& count = block.count;
  auto& choice = block.choice;

  widgets::ModalPopup popup(g, app.machine.mouse, 180, 250, 400, 400, 15, 14);
  int icon = first_icon;
  for (int r = 0; r < rows; ++r) {
    for (int j = 0; j < count[r]; ++j) {
      g.putimage(191 + 20 * j, 261 + 20 * r, app.icons.OptionIcon(icon), graphics::PutOp::Copy);
      // Numbering runs on across rows: after a first row of 3, the second starts at first_icon +
      // 3.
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

  for (;;) {
    const widgets::PointerPass press = popup.NextPress();
    const int x = press.x;
    const int y = press.y;
    if (y > 260 && x > 190 && y < 260 + 20 * rows) {
      // A press at (235, 285) gives row 25 / 20 = 1 and, if that row has at least three icons,
      // choice 45 / 20 = 2.
      const int r = (y - 260) / 20;
      if (x < 190 + 20 * count[r]) {
        const app::MouseHideGuard hidden(app.mouse);
        // Erased before the new mark is drawn, as erasing later would cut the shared edge from a
        // mark alongside.
        DrawMark(g, r, choice[r], kPaperColour);
        choice[r] = static_cast<std::int16_t>((x - 190) / 20);
        DrawMark(g, r, choice[r], kMarkColour);
      }
    }
    if (widgets::InRegion(yes, x, y)) return block;
  }
}

}  // namespace dialogs
