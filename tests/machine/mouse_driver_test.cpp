/*
 * Checks the visibility counter that MouseDriver keeps: 0 means shown and anything below means
 * hidden. Reset sets it to -1, Hide lowers it and Show raises it, but not past 0.
 * OnVisibilityChanged is expected only when the pointer really appears or disappears.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class CountingDriver final : public MouseDriver {
 public:
  bool Reset() override {
    // The counter lives in the base class, so an override of Reset has to restart it itself.
    ResetCounter();
    return true;
  }
  PointerPosition Position() override { return {}; }
  int Buttons() override { return 0; }
  void SetPosition(int, int) override {}
  std::vector<bool> changes;

 protected:
  void OnVisibilityChanged(bool visible) override { changes.push_back(visible); }
};

TEST(MouseDriverVisibility, ResetLeavesThePointerHiddenAtMinusOne) {
  CountingDriver driver;
  driver.Reset();
  EXPECT_EQ(driver.VisibilityCounter(), -1);
  driver.Show();
  EXPECT_EQ(driver.VisibilityCounter(), 0);
}

// Drawing code that hides inside a hidden section must not reveal the
// pointer on its own show.
TEST(MouseDriverVisibility, TwoHidesAndOneShowStayHidden) {
  CountingDriver driver;
  driver.Reset();
  driver.Show();
  // Drops what the set-up reported. From here the counter goes 0, -1, -2, -1, 0, and only the
  // first and last steps are reported.
  driver.changes.clear();
  driver.Hide();
  driver.Hide();
  driver.Show();
  EXPECT_EQ(driver.VisibilityCounter(), -1);
  EXPECT_EQ(driver.changes, (std::vector<bool>{false}));
  driver.Show();
  EXPECT_EQ(driver.changes, (std::vector<bool>{false, true}));
}

TEST(MouseDriverVisibility, ShowNeverRisesAboveZero) {
  CountingDriver driver;
  driver.Reset();
  driver.Show();
  driver.Show();
  EXPECT_EQ(driver.VisibilityCounter(), 0);
  // Had the extra Show been counted, this Hide would only bring 1 down to 0 and leave the pointer
  // visible.
  driver.Hide();
  EXPECT_EQ(driver.VisibilityCounter(), -1);
}

}  // namespace
}  // namespace platform
