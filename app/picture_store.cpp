#include "app/picture_store.h"

#include <cstring>

#include "app/app.h"
#include "app/magnifier.h"
#include "app/panel.h"
#include "app/viewports.h"
#include "platform/timer.h"

namespace app {
namespace {

constexpr int kMagnifierTool = 2;
// A held button on the scroll control moves one more band this often. On
// the PC the program was made for, the copies of a scroll step took about
// this long; here they take microseconds, and a click would run through
// every band.
constexpr std::uint64_t kScrollRepeatMs = 200;

std::size_t PictureOffset(const App& app, int x, int y) {
  const int row = kBandRows * app.state.band + y;
  return static_cast<std::size_t>(row) * platform::kBytesPerRow + static_cast<std::size_t>(x / 8);
}

// Copies screen rows into the planes through the read map select, one plane
// at a time, as the hardware allows.
void ReadScreen(App& app, std::size_t plane_offset, std::size_t count) {
  platform::Vga& vga = app.machine.vga;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    vga.SetReadMapSelect(k);
    vga.ReadBlock(0, app.state.planes->plane[k].data() + plane_offset, count);
  }
  vga.SetReadMapSelect(0);
}

// Copies plane bytes to the screen with the map mask enabling one plane.
void WriteScreen(App& app, std::size_t plane_offset, std::size_t count) {
  platform::Vga& vga = app.machine.vga;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    vga.SetMapMask(static_cast<std::uint8_t>(1 << k));
    vga.WriteBlock(0, app.state.planes->plane[k].data() + plane_offset, count);
  }
  vga.SetMapMask(0x0F);
}

std::size_t WindowOffset(const App& app) {
  return static_cast<std::size_t>(app.state.band) * kBandBytes;
}

}  // namespace

void PicturePlanes::Clear() {
  for (auto& p : plane) p.fill(0);
}

void PutPicturePixel(App& app, int x, int y, int colour) {
  if (y >= 0 && y < kCanvasRows) {
    app.g.putpixel(x, y, colour);
    return;
  }
  const std::size_t offset = PictureOffset(app, x, y);
  const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::uint8_t& byte = app.state.planes->plane[k][offset];
    byte = (colour >> k) & 1 ? static_cast<std::uint8_t>(byte | mask)
                             : static_cast<std::uint8_t>(byte & ~mask);
  }
}

int GetPicturePixel(App& app, int x, int y) {
  if (y >= 0 && y < kCanvasRows) return app.g.getpixel(x, y);
  const std::size_t offset = PictureOffset(app, x, y);
  const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  int colour = 0;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    if (app.state.planes->plane[k][offset] & mask) colour |= 1 << k;
  }
  return colour;
}

void StoreCanvas(App& app) {
  ReadScreen(app, WindowOffset(app), kCanvasBytes);
}

void RestoreCanvas(App& app) {
  WriteScreen(app, WindowOffset(app), kCanvasBytes);
}

void ShowWholePicture(App& app) {
  WriteScreen(app, 0, platform::kPlaneBytes);
}

// The outline is taken off while the rows are copied, so the planes never
// hold it.
void StoreView(App& app) {
  SetCanvasViewport(app.g);
  trackers::Tracker& tracker = app.state.trackers->Current();
  if (tracker.visible) tracker.Draw();
  StoreCanvas(app);
}

void RestoreView(App& app) {
  RestoreCanvas(app);
  trackers::Tracker& tracker = app.state.trackers->Current();
  if (tracker.visible) tracker.Draw();
  SetScreenViewport(app.g);
}

void LeaveTool(App& app) {
  app.mouse.MouseHide();
  SetCanvasViewport(app.g);
  app.state.trackers->Current().Hide();
  StoreCanvas(app);
  SetScreenViewport(app.g);
  if (app.state.tool_number == kMagnifierTool) {
    app.g.setfillstyle(graphics::kSolidFill, 0);
    app.g.bar(481, 321, 629, 469);
  }
  app.mouse.MouseShow();
}

void RevertCanvas(App& app) {
  RestoreCanvas(app);
  if (app.state.tool_number == kMagnifierTool) {
    SetCanvasViewport(app.g);
    app.state.trackers->Current().Show();
    SetScreenViewport(app.g);
    DrawZoom(app);
  }
  app.state.drag_state = 0;
  app.mouse.MouseShow();
}

void RedrawScreen(App& app) {
  RestoreView(app);
  DrawPanel(app);
  if (app.state.tool_number == kMagnifierTool) DrawZoom(app);
  DrawIndicators(app);
  DrawScrollIndicator(app);
  app.mouse.MouseShow();
}

void ScrollBand(App& app, int pointer_y) {
  app.mouse.MouseHide();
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
  app.mouse.MouseShow();
  // A click moves one band; a button still held after a while, one more.
  const std::uint64_t started = app.machine.timer.Milliseconds();
  while (app.mouse.MousePressed() && app.machine.timer.Milliseconds() - started < kScrollRepeatMs) {
  }
}

void UndoButton(App& app) {
  app.mouse.MouseHide();
  SetCanvasViewport(app.g);
  app.state.trackers->Current().Hide();
  app.state.trackers->Rect().Hide();
  SetScreenViewport(app.g);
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
  SetCanvasViewport(app.g);
  app.state.trackers->Current().Hide();
  SetScreenViewport(app.g);
  app.state.planes->Clear();
  RevertCanvas(app);
}

}  // namespace app
