// Flood fill with the pattern in the background colour.
#include "app/app.h"
#include "app/app_state.h"
#include "app/mouse.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

namespace {

// Any button fills the area around the pointer with the pattern in the
// background colour, up to the foreground colour and the canvas window's
// edges. The pattern is tied to screen positions, so filling again at the
// same place changes nothing: while the buttons stay down and the pointer
// stays put the tool waits instead of filling on every pass, and a drag
// still fills every area that the pointer crosses.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  static_cast<void>(buttons);
  const app::AppState& s = app.state;
  {
    app::MouseHideGuard hidden(app.mouse);
    app.g.setfillstyle(s.fill_pattern, s.background_colour);
    app.g.floodfill(x, y, s.foreground_colour);
  }
  for (;;) {
    int now_x = 0;
    int now_y = 0;
    app.mouse.MousePosition(now_x, now_y);
    if (now_x != x || now_y != y || !app.mouse.MousePressed()) return;
    if (app.machine.display.CloseRequested()) return;
  }
}

}  // namespace

const app::Tool kFill{
    .button = app::layout::Button::Relleno,
    .number = 5,
    .label = "RELLENO",
    .canvas = OnCanvas,
};

}  // namespace tools
