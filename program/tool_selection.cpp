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

// Offers the rows' counts with the choices given, and gives back the
// choices made.
OptionRows AskOptions(App& app, const OptionIcons& icons, const OptionRows& choices) {
  dialogs::OptionBlock block;
  block.rows = icons.rows;
  block.count = icons.counts;
  block.choice = choices;
  block = dialogs::ChooseOptions(app, icons.first_icon, block);
  // The press that closed the dialog must not reach the panel under it.
  app.mouse.WaitForRelease();
  return block.choice;
}

// The tool's options stand in its own state.
void AskToolOptions(App& app, const Tool& tool) {
  const ToolOptions& options = tool.options;
  if (options.icons.rows == 0) return;
  ToolState& state = app.tool_states.Of(tool);
  OptionRows choices{};
  options.read(state, choices);
  options.write(state, AskOptions(app, options.icons, choices));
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
  app.tool = &tool;
  s.tool_number = tool.number;
  s.drag_state = trackers::kDragIdle;
  SetToolLabel(app, tool.label);
  if (buttons & platform::kRightButton) AskToolOptions(app, tool);
  if (tool.tracker) {
    if (const auto kind = tool.tracker(app.tool_states.Of(tool))) {
      s.trackers->MakeCurrent(*kind);
    }
  }
  RunToolHook(&tool, &Tool::chosen, app);
}

void PrintButton(App& app, int buttons) {
  if (!(buttons & platform::kRightButton)) return print::PrintAction(app);
  OptionVariables& shared = app.state.options;
  print::WritePrintOptions(
      shared, AskOptions(app, print::kPrintOptionIcons, print::ReadPrintOptions(shared)));
  SetReadoutFactors(app, app.state.options.print_scale);
}

}  // namespace program
