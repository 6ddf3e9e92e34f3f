#include "program/tool_selection.h"

#include "app/app.h"
#include "app/panel.h"
#include "app/panel_buttons.h"
#include "app/readout.h"
#include "app/tool.h"
#include "dialogs/options_dialog.h"
#include "platform/mouse_driver.h"
#include "print/print_action.h"
#include "print/print_options.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;
namespace {

// Offers the rows' counts with the choices the option variables stand for,
// and stores the choices made back.
void AskToolOptions(App& app, const ToolOptions& options) {
  if (options.rows == 0) return;
  dialogs::OptionBlock block;
  block.rows = options.rows;
  block.count = options.counts;
  options.read(app.state.options, block.choice);
  block = dialogs::ChooseOptions(app, options.first_icon, block);
  // The press that closed the dialog must not reach the panel under it.
  app.mouse.WaitForRelease();
  options.write(app.state.options, block.choice);
}

void SetToolLabel(App& app, const char* label) {
  app.state.tool_label = label;
  MouseHideGuard hidden(app.mouse);
  ShowToolLabel(app);
}

}  // namespace

void ChooseTool(App& app, const Tool& tool, int buttons) {
  AppState& s = app.state;
  LeaveTool(app);
  s.tool = &tool;
  s.tool_number = tool.number;
  s.drag_state = trackers::kDragIdle;
  SetToolLabel(app, tool.label);
  if (buttons & platform::kRightButton) AskToolOptions(app, tool.options);
  if (tool.tracker) {
    if (const auto kind = tool.tracker(s.options)) s.trackers->MakeCurrent(*kind);
  }
  RunToolHook(&tool, &Tool::chosen, app);
}

void PrintButton(App& app, int buttons) {
  if (!(buttons & platform::kRightButton)) return print::PrintAction(app);
  AskToolOptions(app, print::kPrintOptions);
  SetReadoutFactors(app, app.state.options.print_scale);
}

}  // namespace program
