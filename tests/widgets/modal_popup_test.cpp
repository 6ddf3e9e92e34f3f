#include "app/widgets/modal_popup.h"

#include <gtest/gtest.h>

#include "app/widgets/edit_field.h"
#include "app/widgets/push_button.h"
#include "app/widgets/text_field.h"
#include "platform/termination.h"
#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using platform::Script;
using widgets_testing::FirstDifference;
using widgets_testing::WidgetScreen;

// Where the termination request meets the dialog.
enum class Wait { Press, Release, Typing };

struct TerminationCase {
  const char* what;
  Wait wait;
  Script script;
};

// A termination request raised in any of the dialog's waits closes the
// popup on the way out: video memory is byte for byte what it was, so the
// rescue copy holds the picture and not the box, and the driver's counter
// is back where it was.
TEST(ModalPopup, ATerminationUnwindingItPutsBackTheScreen) {
  const TerminationCase cases[] = {
      {"waiting for a press", Wait::Press, Script().Move(300, 280).Click(10, 10).Terminate()},
      {"waiting for the release", Wait::Release,
       Script().Hold(300, 280, platform::kLeftButton, 3).Terminate()},
      {"typing in a field", Wait::Typing,
       Script().Move(300, 280).Keys("ab").Move(301, 280).Terminate()},
  };
  for (const TerminationCase& c : cases) {
    SCOPED_TRACE(c.what);
    WidgetScreen screen(c.script);
    screen.PaintBackground();
    const widgets_testing::Planes before = screen.CopyPlanes();
    const auto run = [&] {
      ModalPopup popup(screen.g(), screen.app().machine.mouse, 190, 250, 460, 350, 15, 4);
      PushButton si;
      PlacePushButton(screen.g(), si, 210, 310, 280, 330, kButtonFace, kButtonCaption, "  SI");
      TextField field;
      PlaceTextField(screen.g(), field, 220, 270, 400, 290, 15, "");
      switch (c.wait) {
        case Wait::Press:
          for (;;) popup.NextPress();
        case Wait::Release:
          popup.NextPress();
          popup.WaitForRelease();
          popup.WaitForRelease();
          return;
        case Wait::Typing:
          popup.Await([&] { EditField(screen.g(), screen.keyboard(), field); });
          popup.Await([&] { EditField(screen.g(), screen.keyboard(), field); });
          return;
      }
    };
    EXPECT_THROW(run(), platform::TerminationRequested);
    EXPECT_EQ(FirstDifference(before, screen.CopyPlanes()), "");
    EXPECT_EQ(screen.machine().VisibilityCounter(), 0);
  }
}

// The pointer is hidden while the dialog places its widgets, shown from the
// first press on, and back where it was when the dialog returns: shown, or
// hidden when the caller had hidden it.
TEST(ModalPopup, ThePointerIsShownForTheAnswerAndBalancedAfterwards) {
  for (const int hides_before : {0, 1}) {
    SCOPED_TRACE(hides_before);
    WidgetScreen screen(Script().Click(300, 280));
    for (int i = 0; i < hides_before; ++i) screen.app().mouse.MouseHide();
    const int counter = screen.machine().VisibilityCounter();
    screen.PaintBackground();
    const widgets_testing::Planes before = screen.CopyPlanes();
    {
      ModalPopup popup(screen.g(), screen.app().machine.mouse, 190, 250, 460, 350, 15, 4);
      EXPECT_EQ(screen.machine().VisibilityCounter(), counter - 1) << "hidden while placing";
      const PointerPass press = popup.NextPress();
      EXPECT_EQ(press.x, 300);
      EXPECT_EQ(press.buttons, platform::kLeftButton);
      EXPECT_EQ(screen.machine().VisibilityCounter(), counter) << "shown for the answer";
    }
    EXPECT_EQ(FirstDifference(before, screen.CopyPlanes()), "");
    EXPECT_EQ(screen.machine().VisibilityCounter(), counter);
  }
}

// The test machine's script running out is no event of the program's: the
// box stays on the screen as the user last saw it, for the test to look at.
TEST(ModalPopup, TheScriptRunningOutLeavesTheBoxShown) {
  WidgetScreen screen(Script().Move(10, 10));
  const auto run = [&] {
    ModalPopup popup(screen.g(), screen.app().machine.mouse, 190, 250, 460, 350, 15, 4);
    for (;;) popup.NextPress();
  };
  EXPECT_THROW(run(), platform::ScriptEnded);
  EXPECT_EQ(screen.Pixel(191, 251), 4) << "the frame is still there";
  EXPECT_EQ(screen.machine().VisibilityCounter(), 0);
}

}  // namespace
}  // namespace widgets
