#include "app/trackers/angle_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/trackers/xor_ellipse.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

TEST(AngleTable, HoldsTheSinesAndCosinesOfTwelveDegreeSteps) {
  for (int i = 0; i <= kAngleSteps; ++i) {
    const double angle = i * std::numbers::pi / 15;
    EXPECT_NEAR(SinTable()[i], std::sin(angle), 1e-14) << i;
    EXPECT_NEAR(CosTable()[i], std::cos(angle), 1e-14) << i;
  }
}

// The values that truncation turns into pixels must be exact: a speck of
// rounding below 0 or beyond 0.5 moves a vertex by a whole pixel. Catches a
// last vertex that misses the first and mirrored vertices that differ.
TEST(AngleTable, ExactWhereTheAngleIsAWholeOrHalfValue) {
  EXPECT_EQ(SinTable()[0], 0.0);
  EXPECT_EQ(SinTable()[15], 0.0);
  EXPECT_EQ(SinTable()[30], 0.0);
  EXPECT_EQ(CosTable()[0], 1.0);
  EXPECT_EQ(CosTable()[15], -1.0);
  EXPECT_EQ(CosTable()[30], 1.0);
  EXPECT_EQ(CosTable()[5], 0.5);
  EXPECT_EQ(CosTable()[10], -0.5);
  EXPECT_EQ(CosTable()[20], -0.5);
  EXPECT_EQ(CosTable()[25], 0.5);
  for (int i = 0; i <= 15; ++i) {
    EXPECT_EQ(SinTable()[i], SinTable()[15 - i]) << i;
    EXPECT_EQ(CosTable()[i], -CosTable()[15 - i]) << i;
  }
  for (int i = 0; i <= 15; ++i) {
    EXPECT_EQ(SinTable()[15 + i], -SinTable()[i]) << i;
    EXPECT_EQ(CosTable()[15 + i], -CosTable()[i]) << i;
  }
}

// With a large radius low on the canvas, a closing sine just below 0 would
// end the outline one row above its start, and that end pixel would be
// XORed twice: a hole beside the start vertex.
TEST(XorEllipse, LargeOutlineClosesAtItsStart) {
  Screen screen;
  graphics::Graphics& graphics = screen.graphics();
  graphics.setwritemode(graphics::WriteMode::Xor);
  graphics.setcolor(10);
  graphics.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  XorEllipse(graphics, 300, 150, 200, 120);
  EXPECT_EQ(screen.Region(492, 144, 16, 8),
            "\n0000000A00000000\n"
            "0000000A00000000\n"
            "0000000A00000000\n"
            "0000000A00000000\n"
            "00000000A0000000\n"
            "00000000A0000000\n"
            "00000000A0000000\n"
            "00000000A0000000\n");
}

}  // namespace
}  // namespace trackers::testing
