#include "app/picture_store.h"

#include <cstring>
#include <utility>

#include "app/app.h"
#include "app/viewports.h"
#include "platform/planar.h"

namespace app {
namespace {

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

// A point off the picture is refused: nothing is written and it reads as
// colour 0, so that no caller reaches past the planes.
bool OnPicture(const App& app, int x, int y) {
  const int row = kBandRows * app.state.band + y;
  return x >= 0 && x < platform::kScreenWidth && row >= 0 && row < platform::kScreenHeight;
}

}  // namespace

void PicturePlanes::Clear() {
  for (auto& p : plane) p.fill(0);
}

void PutPicturePixel(App& app, int x, int y, int colour) {
  if (!OnPicture(app, x, y)) return;
  if (y >= 0 && y < kCanvasRows) {
    app.g.putpixel(x, y, colour);
    return;
  }
  platform::SetPlanarPixel(platform::PlanesOf(app.state.planes->plane), x,
                           kBandRows * app.state.band + y, colour);
}

int GetPicturePixel(App& app, int x, int y) {
  if (!OnPicture(app, x, y)) return 0;
  if (y >= 0 && y < kCanvasRows) return app.g.getpixel(x, y);
  return platform::GetPlanarPixel(platform::PlanesOf(std::as_const(app.state.planes->plane)), x,
                                  kBandRows * app.state.band + y);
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

}  // namespace app
