#include "app/widgets/region.h"

#include <gtest/gtest.h>

namespace widgets {
namespace {

struct RegionCase {
  int x;
  int y;
  bool inside;
};

// A press on the outermost pixel row or column of a region counts; one
// pixel further out does not. Catches a strict comparison on any edge.
TEST(InRegion, EdgesAreInclusive) {
  Region button;
  SetRegion(button, 210, 310, 280, 330);
  const RegionCase cases[] = {
      {210, 310, true},  {280, 310, true},  {210, 330, true},  {280, 330, true},  {245, 310, true},
      {245, 330, true},  {210, 320, true},  {280, 320, true},  {209, 320, false}, {281, 320, false},
      {245, 309, false}, {245, 331, false}, {209, 309, false}, {281, 331, false},
  };
  for (const RegionCase& c : cases) {
    EXPECT_EQ(InRegion(button, c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
  }
}

// A one-pixel region holds exactly its pixel; negative coordinates keep
// their sign.
TEST(InRegion, SinglePixelAndNegativeCoordinates) {
  Region dot;
  SetRegion(dot, 5, 7, 5, 7);
  EXPECT_TRUE(InRegion(dot, 5, 7));
  EXPECT_FALSE(InRegion(dot, 6, 7));
  EXPECT_FALSE(InRegion(dot, 5, 6));
  Region left;
  SetRegion(left, -10, -10, -1, -1);
  EXPECT_TRUE(InRegion(left, -10, -1));
  EXPECT_FALSE(InRegion(left, 0, -1));
}

}  // namespace
}  // namespace widgets
