#include "program/main_loop.h"

#include "app/panel.h"
#include "app/panel_buttons.h"
#include "app/panel_layout.h"
#include "app/readout.h"
#include "app/tool.h"
#include "app/widgets/region.h"
#include "app/window_title.h"
#include "dialogs/palette_editor.h"
#include "files/load_picture.h"
#include "files/name_label.h"
#include "files/picture_file.h"
#include "files/save_picture.h"
#include "platform/mouse_driver.h"
#include "program/canvas_dispatch.h"
#include "program/desktop_keys.h"
#include "program/dropped_file.h"
#include "program/exit_flow.h"
#include "program/tool_selection.h"
#include "tools/drag_gesture.h"
#include "tools/tools.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;
namespace {

using layout::Button;
using widgets::InRegion;

bool OnButton(Button button, int x, int y) {
  return InRegion(layout::ButtonRegion(button), x, y);
}

// The palette is saved with the picture: a colour the editor changed
// changes the picture.
void EditPaletteButton(App& app) {
  const pcx::PcxPalette before = files::ScreenPalette(app);
  dialogs::EditPalette(app);
  if (files::ScreenPalette(app) != before) MarkPictureChanged(app);
}

// Hands a press to the one region under the pointer, in the fixed order.
// What can change the picture marks it changed here (the canvas in
// DispatchToTool; a saved, loaded or new picture clears the mark).
void HandlePress(App& app, int x, int y, int buttons) {
  // The canvas lies above the whole panel: a press there is the tool's at
  // once (a held button comes here on every pass of the loop).
  static_assert(layout::kCanvasWindow.y2 < layout::kControlPanel.y1);
  if (InRegion(layout::kCanvasWindow, x, y)) return DispatchToTool(app, x, y, buttons);
  if (OnButton(Button::Exit, x, y)) return ExitFlow(app);
  if (OnButton(Button::Save, x, y)) return files::SaveButton(app);
  if (OnButton(Button::Load, x, y)) return files::LoadButton(app);
  if (InRegion(layout::kNameLabel, x, y)) return files::NameLabelClick(app);
  if (InRegion(layout::kReadoutLabel, x, y)) return SwitchMeasure(app);
  if (app.tool && app.tool->panel_press && app.tool->panel_press(app, x, y, buttons)) {
    return MarkPictureChanged(app);
  }
  if (InRegion(layout::kPalette, x, y)) return ChooseColour(app, x, buttons);
  if (InRegion(layout::kPatternStrip, x, y)) return ChoosePattern(app, x);
  if (InRegion(layout::kThicknessControl, x, y)) return ChooseThickness(app, x);
  if (InRegion(layout::kScrollControl, x, y)) return ScrollBand(app, y);
  if (OnButton(Button::FullView, x, y)) return FullViewButton(app);
  if (OnButton(Button::PaletteEditor, x, y)) return EditPaletteButton(app);
  if (OnButton(Button::Print, x, y)) return PrintButton(app, buttons);
  if (OnButton(Button::Undo, x, y)) {
    UndoButton(app);
    return MarkPictureChanged(app);
  }
  for (const Tool* tool : tools::ToolTable()) {
    if (OnButton(tool->button, x, y)) return ChooseTool(app, *tool, buttons);
  }
}

// A desktop key is a left click on its button, handed on as the click is,
// so that it asks what the click asks and marks what the click marks.
void PressButton(App& app, Button button) {
  const auto r = layout::ButtonRegion(button);
  HandlePress(app, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, platform::kLeftButton);
}

// Closing the window asks the exit flow's questions, so the picture is
// never lost silently.
void HandleCloseRequest(App& app) {
  if (!app.machine.display.CloseRequested()) return;
  app.machine.display.ClearCloseRequest();
  ExitFlow(app);
}

}  // namespace

bool MainLoopPass(App& app) {
  AppState& s = app.state;
  if (s.quit) return false;

  // Poll until the pointer moves or a button is down. A press is taken
  // before anything else, in the poll that sees it; a dropped file and the
  // desktop's keys wait for a poll without one, and end the pass.
  int x = 0;
  int y = 0;
  int buttons = 0;
  for (;;) {
    app.mouse.MousePosition(x, y);
    buttons = app.mouse.MouseButtons();
    if (app.machine.display.CloseRequested()) {
      HandleCloseRequest(app);
      return !s.quit;
    }
    if (buttons >= 1) break;
    if (const auto dropped = app.machine.display.TakeDroppedFile()) {
      LoadDroppedFile(app, *dropped);
      return !s.quit;
    }
    if (const auto button = TakeDesktopKey(app.machine.keyboard)) {
      PressButton(app, *button);
      return !s.quit;
    }
    if (x != s.last_x || y != s.last_y) break;
  }
  s.pointer_x = static_cast<Int16>(x);
  s.pointer_y = static_cast<Int16>(y);
  s.buttons = static_cast<Int16>(buttons);
  s.last_x = s.pointer_x;
  s.last_y = s.pointer_y;

  UpdateReadout(app);
  tools::FollowPointer(app, x, y);
  if (buttons >= 1) HandlePress(app, x, y, buttons);
  return true;
}

void RunMainLoop(App& app) {
  while (MainLoopPass(app)) {
  }
}

}  // namespace program
