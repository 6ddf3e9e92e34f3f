#pragma once

#include <cstdint>

namespace widgets {

using Int16 = std::int16_t;

// A screen rectangle that reacts to the mouse. All four edges belong to it.
struct Region {
  Int16 x1 = 0;
  Int16 y1 = 0;
  Int16 x2 = 0;
  Int16 y2 = 0;
};

// Stores the four coordinates; draws nothing.
void SetRegion(Region& region, int x1, int y1, int x2, int y2);

// True when (x, y) lies inside the region or on one of its edges.
bool InRegion(const Region& region, int x, int y);

}  // namespace widgets
