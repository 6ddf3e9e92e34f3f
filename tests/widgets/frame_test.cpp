#include "app/widgets/frame.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using widgets_testing::WidgetScreen;

// Black line, two-pixel band in the frame colour, black line, filled inside;
// fill 10 (1010b) against frame 5 (0101b) shows a plane mix-up.
TEST(DrawFrame, BlackBandBlackAndFilledInside) {
  WidgetScreen screen;
  screen.g().setfillstyle(graphics::kSolidFill, 9);
  screen.g().bar(0, 0, 15, 13);
  Region panel;
  OpenPanel(screen.g(), panel, 2, 2, 13, 11, 10, 5);
  EXPECT_EQ(screen.Pixels(1, 1, 14, 12),
            "\n99999999999999\n"
            "90000000000009\n"
            "90555555555509\n"
            "90555555555509\n"
            "90550000005509\n"
            "90550AAAA05509\n"
            "90550AAAA05509\n"
            "90550000005509\n"
            "90555555555509\n"
            "90555555555509\n"
            "90000000000009\n"
            "99999999999999\n");
  EXPECT_EQ(panel.x1, 2);
  EXPECT_EQ(panel.y1, 2);
  EXPECT_EQ(panel.x2, 13);
  EXPECT_EQ(panel.y2, 11);
}

// The frame is drawn in COPY whatever write mode the caller left set.
TEST(DrawFrame, DrawsInCopyModeAfterXor) {
  WidgetScreen screen;
  screen.g().setfillstyle(graphics::kSolidFill, 15);
  screen.g().bar(0, 0, 15, 15);
  screen.g().setwritemode(graphics::WriteMode::Xor);
  DrawFrame(screen.g(), 0, 0, 9, 9, 10, 5);
  EXPECT_EQ(screen.Pixel(0, 0), 0);
  EXPECT_EQ(screen.Pixel(1, 1), 5);
  EXPECT_EQ(screen.Pixel(3, 3), 0);
}

}  // namespace
}  // namespace widgets
