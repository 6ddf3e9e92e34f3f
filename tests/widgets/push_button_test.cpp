#include "app/widgets/push_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/box.h"
#include "app/widgets/icon_button.h"
#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using widgets_testing::WidgetScreen;

// Lit top and left edges in white, shadowed bottom and right edges in dark
// grey, the face in 7 (0111b against 1000b for the shadow).
TEST(PushButton, BevelAndFace) {
  WidgetScreen screen;
  PushButton button;
  PlacePushButton(screen.g(), button, 0, 0, 11, 9, kButtonFace, kButtonCaption, "");
  EXPECT_EQ(screen.Pixels(0, 0, 11, 9),
            "\n000000000000\n"
            "0FFFFFFFFF80\n"
            "0FFFFFFFF880\n"
            "0FF777777880\n"
            "0FF777777880\n"
            "0FF777777880\n"
            "0FF777777880\n"
            "0F8888888880\n"
            "088888888880\n"
            "000000000000\n");
  EXPECT_TRUE(InRegion(button, 11, 9));
  EXPECT_FALSE(InRegion(button, 12, 9));
}

// The caption starts 6 pixels in from the top left corner and stays on the
// face; painting the face again in the caption's colour hides it entirely.
TEST(PushButton, CaptionOnTheFaceAndRepaint) {
  WidgetScreen screen;
  PushButton button;
  PlacePushButton(screen.g(), button, 210, 310, 280, 330, kButtonFace, kButtonCaption, "  SI");
  EXPECT_EQ(button.caption, "  SI");
  int black = 0;
  for (int y = 313; y <= 327; ++y) {
    for (int x = 213; x <= 277; ++x) {
      if (screen.Pixel(x, y) != 0) continue;
      ++black;
      EXPECT_GE(x, 210 + 6 + 16) << "the caption begins with two blanks";
      EXPECT_GE(y, 316);
      EXPECT_LT(y, 324);
    }
  }
  EXPECT_GT(black, 0);
  PaintButtonFace(screen.g(), button, 7, 7);
  std::string face = "\n";
  for (int y = 313; y <= 327; ++y) face += std::string(65, '7') + "\n";
  EXPECT_EQ(screen.Pixels(213, 313, 277, 327), face);
}

// The icon sits one pixel inside the 30 x 30 region; the black outline lies
// one pixel beyond its right and bottom edges.
TEST(IconButton, IconInsideOutlineBeyondTheRegion) {
  WidgetScreen screen;
  auto pattern = [](int x, int y) { return (x * 3 + y * 5) % 16; };
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 29; ++x) screen.g().putpixel(300 + x, 300 + y, pattern(x, y));
  }
  std::vector<std::uint8_t> icon(screen.g().imagesize(300, 300, 328, 328));
  screen.g().getimage(300, 300, 328, 328, icon.data());
  screen.g().setfillstyle(graphics::kSolidFill, 9);
  screen.g().bar(0, 0, 100, 100);
  Region button;
  PlaceIconButton(screen.g(), button, 10, 20, icon);
  EXPECT_EQ(button.x1, 10);
  EXPECT_EQ(button.y1, 20);
  EXPECT_EQ(button.x2, 39);
  EXPECT_EQ(button.y2, 49);
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 29; ++x) {
      ASSERT_EQ(screen.Pixel(11 + x, 21 + y), pattern(x, y)) << x << "," << y;
    }
  }
  for (int i = 0; i <= 30; ++i) {
    EXPECT_EQ(screen.Pixel(10 + i, 20), 0);
    EXPECT_EQ(screen.Pixel(10 + i, 50), 0);
    EXPECT_EQ(screen.Pixel(10, 20 + i), 0);
    EXPECT_EQ(screen.Pixel(40, 20 + i), 0);
  }
  EXPECT_EQ(screen.Pixel(41, 30), 9);
  EXPECT_EQ(screen.Pixel(30, 51), 9);
}

TEST(Box, OutlineAndFill) {
  WidgetScreen screen;
  screen.g().setfillstyle(graphics::kSolidFill, 5);
  screen.g().bar(0, 0, 9, 7);
  Box box;
  PlaceBox(screen.g(), box, 1, 1, 7, 5, 10);
  EXPECT_EQ(box.colour, 10);
  EXPECT_EQ(screen.Pixels(0, 0, 8, 6),
            "\n555555555\n"
            "500000005\n"
            "50AAAAA05\n"
            "50AAAAA05\n"
            "50AAAAA05\n"
            "500000005\n"
            "555555555\n");
}

}  // namespace
}  // namespace widgets
