/*
 * Stores a rectangle's corners as 16-bit values and tests points against them; corners in reverse
 * order contain no point.
 */
#include "app/widgets/region.h"

namespace widgets {

void SetRegion(Region& region, int x1, int y1, int x2, int y2) {
  region.x1 = static_cast<Int16>(x1);
  region.y1 = static_cast<Int16>(y1);
  region.x2 = static_cast<Int16>(x2);
  region.y2 = static_cast<Int16>(y2);
}

bool InRegion(const Region& region, int x, int y) {
  return region.x1 <= x && x <= region.x2 && region.y1 <= y && y <= region.y2;
}

}  // namespace widgets
