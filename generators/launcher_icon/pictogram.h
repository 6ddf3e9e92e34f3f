#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "generators/icons/result.h"

namespace launcher {

// One drawing of the pictogram: size x size pixels, each a palette index
// 0-15 or kTransparent.
struct Drawing {
  static constexpr int kTransparent = -1;
  int size = 0;
  std::vector<int> pixels;  // row by row
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

// Reads a pictogram source: comment lines ("//") and blank lines, then one
// quoted row per pixel row followed by a comma, as many rows as each row
// has pixels. A row of the wrong width, an unknown pixel or a missing row
// is an error naming the file and the line.
assets::Result<Drawing> ReadDrawing(const std::filesystem::path& path);

// The source in FOLDER that an icon of SIZE pixels is made from: the
// largest size drawn by hand (pictogram_N.txt) that divides SIZE, so that
// larger icons are the drawing scaled by a whole factor. Empty when no
// drawing fits.
std::filesystem::path DrawingFor(const std::filesystem::path& folder, int size);

}  // namespace launcher
