#pragma once

namespace app {
struct App;
struct Tool;
}  // namespace app

namespace program {

// A button held over a tool button: store the canvas, choose the tool, its
// options on a right click, and its tracker.
void ChooseTool(app::App& app, const app::Tool& tool, int buttons);

// The print button: a left click prints, a right click sets the print
// options.
void PrintButton(app::App& app, int buttons);

}  // namespace program
