#include "platform/scripted/scripted_machine.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

DosSetup NoFiles() {
  return DosSetup{};
}

// The main loop reads the position and then the buttons; both must come from
// the same scripted state, and the script moves on only with the buttons.
TEST(ScriptedMachine, ButtonReadingsTakeTheSteps) {
  ScriptedMachine m(Script().Move(5, 6).Hold(7, 8, kLeftButton, 2).Click(9, 10, kRightButton),
                    NoFiles());
  MouseDriver& mouse = m.machine().mouse;
  struct Reading {
    int x, y, buttons;
  };
  const Reading expected[] = {{5, 6, 0}, {7, 8, 1}, {7, 8, 1}, {9, 10, 2}, {9, 10, 0}};
  for (const Reading& r : expected) {
    EXPECT_EQ(mouse.Position(), (PointerPosition{r.x, r.y}));
    EXPECT_EQ(mouse.Position(), (PointerPosition{r.x, r.y}));
    EXPECT_EQ(mouse.Buttons(), r.buttons);
  }
  EXPECT_THROW(mouse.Buttons(), ScriptEnded);
}

TEST(ScriptedMachine, KeysArriveWhenTheScriptReachesThem) {
  ScriptedMachine m(Script().Move(1, 1).Keys("a\xA4").Move(2, 2).Close().Move(3, 3), NoFiles());
  Machine machine = m.machine();
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
  machine.mouse.Buttons();
  machine.mouse.Buttons();
  ASSERT_TRUE(machine.keyboard.KeyWaiting());
  EXPECT_EQ(machine.keyboard.ReadKey(), 'a');
  EXPECT_EQ(machine.keyboard.ReadKey(), 0xA4);
  EXPECT_FALSE(machine.display.CloseRequested());
  machine.mouse.Buttons();
  EXPECT_TRUE(machine.display.CloseRequested());
}

// A key read with nothing waiting lets the mouse steps pass until keys come.
TEST(ScriptedMachine, ReadKeyWaitsThroughMouseSteps) {
  ScriptedMachine m(Script().Move(1, 1).Move(2, 2).Keys("\r"), NoFiles());
  Machine machine = m.machine();
  EXPECT_EQ(machine.keyboard.ReadKey(), '\r');
  EXPECT_THROW(machine.keyboard.ReadKey(), ScriptEnded);
}

TEST(ScriptedMachine, ALoopThatNeverTakesAStepIsStopped) {
  ScriptedMachine m(Script().Move(1, 1), NoFiles());
  MouseDriver& mouse = m.machine().mouse;
  EXPECT_THROW(for (;;) mouse.Position(), ScriptStuck);
}

}  // namespace
}  // namespace platform
