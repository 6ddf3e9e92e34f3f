#include "program/tool_selection.h"

#include "app/app.h"
#include "app/panel.h"
#include "app/panel_buttons.h"
#include "app/readout.h"
#include "app/tool.h"
#include "dialogs/options_dialog.h"
#include "platform/mouse_driver.h"
#include "print/print_action.h"

namespace app {
namespace {

// Fills the option block with the rows' counts and current choices, runs
// the dialog and gives back the choices.
OptionRows AskOptions(App& app, int first_icon, int rows, const OptionRows& counts,
                      const OptionRows& choices) {
  app.state.option_count = counts;
  app.state.option_choice = choices;
  dialogs::ChooseOptions(app, first_icon, rows);
  // The press that closed the dialog must not reach the panel under it.
  app.mouse.WaitForRelease();
  return app.state.option_choice;
}

void AskToolOptions(App& app, const ToolOptions& options) {
  if (options.rows == 0) return;
  OptionRows choices{};
  options.read(app.state.options, choices);
  options.write(app.state.options,
                AskOptions(app, options.first_icon, options.rows, options.counts, choices));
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
  s.drag_state = 0;
  SetToolLabel(app, tool.label);
  if (buttons & platform::kRightButton) AskToolOptions(app, tool.options);
  if (tool.tracker) {
    if (const auto kind = tool.tracker(s.options)) s.trackers->MakeCurrent(*kind);
  }
  RunToolHook(&tool, &Tool::chosen, app);
}

void PrintButton(App& app, int buttons) {
  if (!(buttons & platform::kRightButton)) return print::PrintAction(app);
  OptionVariables& o = app.state.options;
  const OptionRows c =
      AskOptions(app, 59, 4, {2, 2, 2, 2},
                 {o.print_area_option, o.print_polarity, static_cast<Int16>(o.print_scale / 2),
                  static_cast<Int16>(o.print_scale % 2)});
  o.print_area_option = c[0];
  o.print_polarity = c[1];
  o.print_scale = static_cast<Int16>(c[2] * 2 + c[3]);
  SetReadoutFactors(app, o.print_scale);
}

}  // namespace app
