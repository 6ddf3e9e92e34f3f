/*
 * Checks MinOf, MaxOf and OrderPair on signed values, out to both ends of the sixteen-bit range.
 */
#include "app/min_max.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MinMax, SignedSixteenBitValues) {
  EXPECT_EQ(MinOf(-3, 2), -3);
  EXPECT_EQ(MaxOf(-3, 2), 2);
  EXPECT_EQ(MinOf(-32768, 32767), -32768);
  EXPECT_EQ(MaxOf(-32768, 32767), 32767);
  std::int16_t a = 7;
  std::int16_t b = -7;
  OrderPair(a, b);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(b, 7);
  // A pair already in order stays as it is.
  OrderPair(a, b);
  EXPECT_EQ(a, -7);
}

}  // namespace
}  // namespace app
