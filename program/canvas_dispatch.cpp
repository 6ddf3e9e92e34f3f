#include "program/canvas_dispatch.h"

#include "app/app.h"
#include "app/tool.h"
#include "app/viewports.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;

// Whatever the tool draws stays inside the canvas window and uses canvas
// coordinates.
void DispatchToTool(App& app, int x, int y, int buttons) {
  CanvasViewport canvas(app.g);
  RunToolHook(app.tool, &Tool::canvas, app, x, y, buttons);
}

}  // namespace program
