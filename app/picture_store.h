#pragma once

#include <array>
#include <cstdint>

#include "platform/vga.h"

namespace app {

struct App;

// The whole picture in four off-screen planes, byte for byte the layout of
// video memory; the canvas window (screen rows 0..299) shows 300 of its 480
// rows, starting at picture row 45 x band.
inline constexpr int kCanvasRows = 300;
inline constexpr int kBandRows = 45;
inline constexpr int kLastBand = 4;
inline constexpr int kCanvasBytes = kCanvasRows * platform::kBytesPerRow;  // 24000
inline constexpr int kBandBytes = kBandRows * platform::kBytesPerRow;      // 3600

struct PicturePlanes {
  std::array<platform::Plane, platform::kPlaneCount> plane{};
  void Clear();
};

// Canvas coordinates: y counts from the top of the canvas window; rows above
// or below it reach the planes directly. A point off the picture (a column
// outside 0..639 or a picture row outside 0..479) is refused: nothing is
// written, and it reads as 0.
void PutPicturePixel(App& app, int x, int y, int colour);
int GetPicturePixel(App& app, int x, int y);

void StoreCanvas(App& app);
void RestoreCanvas(App& app);
void ShowWholePicture(App& app);
void StoreView(App& app);
void RestoreView(App& app);

}  // namespace app
