#include "app/widgets/popup.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using widgets_testing::FirstDifference;
using widgets_testing::WidgetScreen;

struct Rect {
  int x1, y1, x2, y2;
};

// Closing puts back every pixel of all four planes, also for rectangles
// whose image is too large for one getimage block (the whole screen), that
// do not start on a byte boundary, that are one pixel, or that run off the
// screen.
TEST(Popup, ClosingRestoresTheScreenExactly) {
  const Rect cases[] = {
      {190, 250, 460, 350},  // the message box
      {0, 0, 639, 479},      // larger than one image can hold
      {3, 5, 636, 477},      // large and unaligned
      {190, 150, 530, 310},  // the file chooser
      {7, 9, 7, 9},          // one pixel: too small for the frame's rings
      {7, 9, 12, 14},        // six pixels: the inner rings left out
      {-20, -10, 100, 50},   // partly above and left of the screen
      {600, 400, 700, 520},  // partly right of and below the screen
  };
  for (const Rect& r : cases) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2);
    WidgetScreen screen;
    screen.PaintBackground();
    const widgets_testing::Planes before = screen.CopyPlanes();
    Popup popup;
    screen.app().mouse.MouseHide();
    OpenPopup(screen.g(), popup, r.x1, r.y1, r.x2, r.y2, 10, 5);
    EXPECT_NE(FirstDifference(before, screen.CopyPlanes()), "") << "nothing drawn";
    ClosePopup(screen.g(), popup);
    screen.app().mouse.MouseShow();
    EXPECT_EQ(FirstDifference(before, screen.CopyPlanes()), "");
    EXPECT_TRUE(popup.saved.empty()) << "the saved screen is freed";
  }
}

// Popups closed in the reverse order of opening give back the first screen.
TEST(Popup, NestedPopupsRestoreInReverseOrder) {
  WidgetScreen screen;
  screen.PaintBackground();
  const widgets_testing::Planes before = screen.CopyPlanes();
  Popup outer;
  Popup inner;
  OpenPopup(screen.g(), outer, 100, 100, 400, 300, 15, 4);
  const widgets_testing::Planes with_outer = screen.CopyPlanes();
  OpenPopup(screen.g(), inner, 250, 200, 500, 450, 7, 11);
  ClosePopup(screen.g(), inner);
  EXPECT_EQ(FirstDifference(with_outer, screen.CopyPlanes()), "");
  ClosePopup(screen.g(), outer);
  EXPECT_EQ(FirstDifference(before, screen.CopyPlanes()), "");
}

// The popup is the framed box of DrawFrame over the saved screen.
TEST(Popup, DrawsTheFramedBox) {
  WidgetScreen screen;
  screen.g().setfillstyle(graphics::kSolidFill, 9);
  screen.g().bar(0, 0, 100, 100);
  Popup popup;
  OpenPopup(screen.g(), popup, 20, 30, 40, 50, 10, 5);
  EXPECT_EQ(screen.Pixels(19, 34, 25, 34), "\n90550AA\n");
}

// A second close must not paint a stale screen over what came since.
TEST(Popup, ClosingTwicePutsNothingBack) {
  WidgetScreen screen;
  screen.PaintBackground();
  Popup popup;
  OpenPopup(screen.g(), popup, 10, 10, 60, 40, 15, 4);
  ClosePopup(screen.g(), popup);
  screen.g().setfillstyle(graphics::kSolidFill, 6);
  screen.g().bar(0, 0, 100, 100);
  const widgets_testing::Planes drawn = screen.CopyPlanes();
  ClosePopup(screen.g(), popup);
  EXPECT_EQ(FirstDifference(drawn, screen.CopyPlanes()), "");
}

}  // namespace
}  // namespace widgets
