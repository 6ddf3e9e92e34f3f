#include "app/picture_store.h"

#include <cstring>

#include "app/app.h"
#include "app/viewports.h"

namespace app {
namespace {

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

}  // namespace app
