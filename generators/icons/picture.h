#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// A small image of palette indexes 0..15, row after row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Picture() = default;
  Picture(int w, int h, std::uint8_t colour)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void Set(int x, int y, std::uint8_t colour) {
    if (Contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = colour;
  }
};

}  // namespace assets
