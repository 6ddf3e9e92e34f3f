#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/panel_layout.h"
#include "app/trackers/tracker_set.h"

namespace app {

struct App;
struct ToolState;

// The option block's rows, counted from 0, as the options dialog exchanges
// them.
using OptionRows = std::array<std::int16_t, 6>;

// The icons of an options dialog: consecutive option icons from the first,
// one row of choices per entry of `counts`.
struct OptionIcons {
  int first_icon = 0;
  int rows = 0;
  OptionRows counts{};
};

// What a tool offers in the options dialog. A tool without options has no
// rows.
struct ToolOptions {
  OptionIcons icons{};
  // The choices the tool's state stands for, and back.
  void (*read)(const ToolState& state, OptionRows& choices) = nullptr;
  void (*write)(ToolState& state, const OptionRows& choices) = nullptr;
};

// Everything the program knows of one tool; each tool's file fills one in.
// The hooks that a tool does not need stay empty.
struct Tool {
  layout::Button button{};
  // The tool number chosen with the button; a tool may change it when it is
  // chosen (`chosen`).
  std::int16_t number = 0;
  const char* label = "";
  // Makes the tool's own state, once for the run (`ToolStates`); a tool
  // that keeps nothing has none.
  std::unique_ptr<ToolState> (*make_state)() = nullptr;
  ToolOptions options{};
  // The tracker made current once the options are set; nothing keeps the
  // tracker of the tool chosen before.
  std::optional<trackers::TrackerKind> (*tracker)(const ToolState& state) = nullptr;
  // A button held over the canvas window, in canvas coordinates with the
  // canvas viewport set.
  void (*canvas)(App& app, int x, int y, int buttons) = nullptr;
  // After the tool and its tracker are chosen.
  void (*chosen)(App& app) = nullptr;
  // When another tool is chosen, after the canvas has been stored.
  void (*left)(App& app) = nullptr;
  // After undo or a new picture has put the stored canvas back.
  void (*canvas_reverted)(App& app) = nullptr;
  // After the whole screen has been drawn again.
  void (*screen_redrawn)(App& app) = nullptr;
  // A press on the control panel that the tool takes before the panel's own
  // controls; true when it took it.
  bool (*panel_press)(App& app, int x, int y, int buttons) = nullptr;
  // The picture pixel that a point of the control panel shows, if any (for
  // the readout).
  bool (*panel_pixel)(const App& app, int x, int y, int& column, int& row) = nullptr;
};

// Runs a hook of the selected tool, if it has one.
template <typename Hook, typename... Args>
void RunToolHook(const Tool* tool, Hook Tool::*hook, Args&&... args) {
  if (tool != nullptr && tool->*hook != nullptr) (tool->*hook)(static_cast<Args&&>(args)...);
}

}  // namespace app
