#include "program/canvas_dispatch.h"

#include "app/app.h"
#include "app/viewports.h"
#include "tools/drag_gesture.h"

namespace app {

void DispatchToTool(App& app, int x, int y, int buttons) {
  SetCanvasViewport(app.g);
  switch (app.state.tool_number) {
    case 0:   // boxes
    case 4:   // circles
    case 7:   // text
    case 8:   // effects
    case 15:  // greys
      // The tools' own actions come with the tools; the gesture is theirs.
      tools::DragGesture(app, x, y, buttons, nullptr);
      break;
    default:
      // Pencil, magnifier, lines, fill, clippings, polygons and spirals
      // handle the canvas themselves once they exist.
      break;
  }
  SetScreenViewport(app.g);
}

}  // namespace app
