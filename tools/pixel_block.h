#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/panel_layout.h"

namespace app {
struct App;
}

namespace tools {

// A rectangle with its corners in order.
struct Area {
  int left, top, right, bottom;
  bool empty() const { return left > right || top > bottom; }
};

// The part of a rectangle (corners in order) inside the canvas window.
inline Area ClipToCanvas(int left, int top, int right, int bottom) {
  using app::layout::kCanvasWindow;
  return {std::max<int>(left, kCanvasWindow.x1), std::max<int>(top, kCanvasWindow.y1),
          std::min<int>(right, kCanvasWindow.x2), std::min<int>(bottom, kCanvasWindow.y2)};
}

// The pixels of a rectangle of the picture as palette indexes, one byte
// each: read once, worked on in memory with the tool's own pixel loop, and
// written back once. The canvas window's rows move as screen images each
// way, as few as the graphics library's 64 KB limit on an image allows (two
// for the whole window); rows above or below the window go through the
// picture store. Points off the picture read as 0 and are never written.
class PixelBlock {
 public:
  // The rectangle (left, top)-(right, bottom) in canvas coordinates, corners
  // in order.
  PixelBlock(app::App& app, int left, int top, int right, int bottom);

  int left() const { return left_; }
  int top() const { return top_; }
  int right() const { return right_; }
  int bottom() const { return bottom_; }

  // A pixel of the block by its canvas coordinates.
  std::uint8_t& At(int x, int y) { return pixels_[Index(x, y)]; }
  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  std::uint8_t* Row(int y) { return &pixels_[Index(left_, y)]; }

  // Writes the part (l, t)-(r, b) of the block back, or all of it.
  void Write(app::App& app, int l, int t, int r, int b) const;
  void Write(app::App& app) const { Write(app, left_, top_, right_, bottom_); }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - top_) * stride_ + static_cast<std::size_t>(x - left_);
  }

  int left_, top_, right_, bottom_;
  std::size_t stride_;  // a whole number of 8-pixel groups, with room for one more
  std::vector<std::uint8_t> pixels_;
};

}  // namespace tools
