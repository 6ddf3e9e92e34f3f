#pragma once

#include <random>

#include "graphics/graphics.h"

namespace tools {

// The pencil's brush shapes.
enum BrushShape : int {
  kBrushSquare = 0,
  kBrushDisc = 1,
  kBrushFalling = 2,  // thick diagonal from upper left to lower right
  kBrushRising = 3,   // thick diagonal from lower left to upper right
  kBrushSpray = 4,
};
inline constexpr int kLargestBrushSize = 8;

// A uniform pseudo-random integer 0..n - 1 from the pencil's generator.
int RandomBelow(std::minstd_rand& random, int n);

// One stamp of the brush of the given shape and size 0..8 in colour c. Every
// shape lies in the square of side 2 * size + 3 whose lower-right corner is
// the pointer (px, py); the thick strokes reach one pixel beyond it. The spray
// draws its dots from `random`. Copy write mode; the caller clips.
void StampBrush(graphics::Graphics& g, int shape, int size, int c, int px, int py,
                std::minstd_rand& random);

}  // namespace tools
