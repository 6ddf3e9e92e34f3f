#include "app/panel_buttons.h"

#include "app/app.h"
#include "app/mouse.h"
#include "app/panel.h"
#include "app/picture_store.h"
#include "app/tool.h"
#include "app/viewports.h"
#include "app/window_title.h"
#include "platform/timer.h"

namespace app {
namespace {

// A held button on the scroll control moves one more band this often. On
// the PC the program was made for, the copies of a scroll step took about
// this long; here they take microseconds, and a click would run through
// every band.
constexpr std::uint64_t kScrollRepeatMs = 200;

}  // namespace

void LeaveTool(App& app) {
  MouseHideGuard hidden(app.mouse);
  {
    CanvasViewport canvas(app.g);
    app.state.trackers->Current().Hide();
    StoreCanvas(app);
  }
  RunToolHook(app.tool, &Tool::left, app);
}

// Undo and a new picture hide the pointer before; it is shown again here.
void RevertCanvas(App& app) {
  RestoreCanvas(app);
  RunToolHook(app.tool, &Tool::canvas_reverted, app);
  app.state.drag_state = trackers::kDragIdle;
  app.mouse.MouseShow();
}

// Whoever showed the whole picture hid the pointer; it is shown again here.
void RedrawScreen(App& app) {
  RestoreView(app);
  DrawPanel(app);
  RunToolHook(app.tool, &Tool::screen_redrawn, app);
  DrawIndicators(app);
  DrawScrollIndicator(app);
  app.mouse.MouseShow();
}

void ScrollBand(App& app, int pointer_y) {
  {
    MouseHideGuard hidden(app.mouse);
    StoreView(app);
    if (pointer_y < 375 && app.state.band > 0) {
      --app.state.band;
      app.state.trackers->Current().ShiftVisibly(0, kBandRows);
    }
    if (pointer_y > 390 && app.state.band < kLastBand) {
      ++app.state.band;
      app.state.trackers->Current().ShiftVisibly(0, -kBandRows);
    }
    RestoreView(app);
    DrawScrollIndicator(app);
  }
  // A click moves one band; a button still held after a while, one more.
  const std::uint64_t started = app.machine.timer.Milliseconds();
  app.machine.timer.RunAgainAt(started + kScrollRepeatMs);
  while (app.mouse.MousePressed() && app.machine.timer.Milliseconds() - started < kScrollRepeatMs) {
  }
}

void UndoButton(App& app) {
  app.mouse.MouseHide();
  {
    CanvasViewport canvas(app.g);
    app.state.trackers->Current().Hide();
    app.state.trackers->Rect().Hide();
  }
  RevertCanvas(app);
}

void FullViewButton(App& app) {
  app.mouse.MouseHide();
  StoreView(app);
  ShowWholePicture(app);
  app.mouse.WaitForRelease();
  app.mouse.WaitForClick();
  RedrawScreen(app);
}

void NewPicture(App& app) {
  app.mouse.MouseHide();
  {
    CanvasViewport canvas(app.g);
    app.state.trackers->Current().Hide();
  }
  app.state.planes->Clear();
  // The new picture is empty: nothing in it could be lost.
  SetPictureChange(app, PictureChange::Unchanged);
  RevertCanvas(app);
}

}  // namespace app
