#include "app/mouse.h"

#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace app {
namespace {

using platform::Script;

// Both buttons down give 3: the left test and the right test each see
// their own button; the middle button alone is a press for the waits but
// neither left nor right.
TEST(MouseInterface, ButtonBitsAsTheDriverReportsThem) {
  testing_support::TempFolder folder;
  auto m = testing_support::MakeMachine(Script().Hold(1, 1, 3, 1).Hold(1, 1, 4, 1).Hold(1, 1, 0, 1),
                                        folder);
  Mouse mouse(m->machine().mouse);
  const int both = mouse.MouseButtons();
  EXPECT_EQ(both, 3);
  EXPECT_TRUE(both & platform::kLeftButton);
  EXPECT_TRUE(both & platform::kRightButton);
  const int middle = mouse.MouseButtons();
  EXPECT_EQ(middle, 4);
  EXPECT_FALSE(middle & (platform::kLeftButton | platform::kRightButton));
  EXPECT_FALSE(mouse.MousePressed());
}

TEST(MouseInterface, WaitsStopAtTheChange) {
  testing_support::TempFolder folder;
  auto m = testing_support::MakeMachine(
      Script().Move(1, 1).Move(2, 2).Hold(3, 3, 1, 3).Hold(4, 4, 0, 2).Move(5, 5), folder);
  Mouse mouse(m->machine().mouse);
  mouse.WaitForClick();
  int x = 0;
  int y = 0;
  mouse.MousePosition(x, y);
  EXPECT_EQ(x, 3);
  mouse.WaitForRelease();
  mouse.MousePosition(x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(m->StepsLeft(), 1u);
}

}  // namespace
}  // namespace app
