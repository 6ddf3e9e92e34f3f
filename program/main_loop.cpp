#include "program/main_loop.h"

#include "app/panel.h"
#include "app/panel_buttons.h"
#include "app/panel_layout.h"
#include "app/readout.h"
#include "app/tool.h"
#include "app/widgets/region.h"
#include "dialogs/palette_editor.h"
#include "files/load_picture.h"
#include "files/name_label.h"
#include "files/save_picture.h"
#include "program/canvas_dispatch.h"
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

// Hands a press to the one region under the pointer, in the fixed order.
void HandlePress(App& app, int x, int y, int buttons) {
  if (OnButton(Button::Exit, x, y)) return ExitFlow(app);
  if (OnButton(Button::Save, x, y)) return files::SaveButton(app);
  if (OnButton(Button::Load, x, y)) return files::LoadButton(app);
  if (InRegion(layout::kNameLabel, x, y)) return files::NameLabelClick(app);
  if (InRegion(layout::kReadoutLabel, x, y)) return SwitchMeasure(app);
  if (app.tool && app.tool->panel_press && app.tool->panel_press(app, x, y, buttons)) return;
  if (InRegion(layout::kPalette, x, y)) return ChooseColour(app, x, buttons);
  if (InRegion(layout::kPatternStrip, x, y)) return ChoosePattern(app, x);
  if (InRegion(layout::kThicknessControl, x, y)) return ChooseThickness(app, x);
  if (InRegion(layout::kScrollControl, x, y)) return ScrollBand(app, y);
  if (OnButton(Button::FullView, x, y)) return FullViewButton(app);
  if (OnButton(Button::PaletteEditor, x, y)) return dialogs::EditPalette(app);
  if (OnButton(Button::Print, x, y)) return PrintButton(app, buttons);
  if (OnButton(Button::Undo, x, y)) return UndoButton(app);
  for (const Tool* tool : tools::ToolTable()) {
    if (OnButton(tool->button, x, y)) return ChooseTool(app, *tool, buttons);
  }
  if (InRegion(layout::kCanvasWindow, x, y)) DispatchToTool(app, x, y, buttons);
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

  // Poll until the pointer moves or a button is down.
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
    if (buttons >= 1 || x != s.last_x || y != s.last_y) break;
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
