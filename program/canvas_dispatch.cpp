#include "program/canvas_dispatch.h"

#include "app/app.h"
#include "app/tool.h"
#include "app/viewports.h"
#include "app/window_title.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;

// Whatever the tool draws stays inside the canvas window and uses canvas
// coordinates. Any press a tool takes on the canvas may change the picture:
// the first click of a shape draws nothing yet, but only the tool's gesture
// knows which click draws, so every press marks the picture changed, before
// the tool runs, since the text tool types within its press.
void DispatchToTool(App& app, int x, int y, int buttons) {
  if (app.tool != nullptr && app.tool->canvas != nullptr) MarkPictureChanged(app);
  CanvasViewport canvas(app.g);
  RunToolHook(app.tool, &Tool::canvas, app, x, y, buttons);
}

}  // namespace program
