#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/widget_screen.h"

namespace dialogs {
namespace {

using platform::Script;
using widgets_testing::FirstDifference;
using widgets_testing::WidgetScreen;

struct Press {
  int x;
  int y;
  int buttons = platform::kLeftButton;
};

constexpr MessageButtons kOne = MessageButtons::Si;
constexpr MessageButtons kTwo = MessageButtons::SiNo;
constexpr MessageButtons kThree = MessageButtons::SiNoCancel;

struct AnswerCase {
  const char* what;
  MessageButtons buttons;
  std::vector<Press> ignored;  // pressed first, to no effect
  Press answer_press;
  Answer answer;
};

// Each case presses the ignored places, then the answering one; the box
// answers that button's number as soon as it goes down, without waiting for
// the release, and puts back the screen under it in all four planes.
TEST(MessageBox, AnswersThePressedButtonAndRestoresTheScreen) {
  const AnswerCase cases[] = {
      {"SI", kThree, {}, {245, 320}, Answer::Si},
      {"NO", kThree, {}, {325, 320}, Answer::No},
      {"CANCEL", kThree, {}, {405, 320}, Answer::Cancel},
      {"top left pixel of SI", kThree, {}, {210, 310}, Answer::Si},
      {"bottom right pixel of CANCEL", kThree, {}, {440, 330}, Answer::Cancel},
      {"right button on NO", kTwo, {}, {360, 330, platform::kRightButton}, Answer::No},
      {"both buttons on SI", kOne, {}, {280, 330, 3}, Answer::Si},
      {"only SI shown: the place of NO and CANCEL is dead",
       kOne,
       {{325, 320}, {405, 320}, {290, 310}},
       {245, 320},
       Answer::Si},
      {"two buttons: the place of CANCEL is dead",
       kTwo,
       {{405, 320}, {370, 310}},
       {325, 320},
       Answer::No},
      {"presses beside the buttons, in the box and off it are ignored",
       kThree,
       {{209, 320},
        {285, 320},
        {365, 320},
        {441, 320},
        {245, 309},
        {245, 331},
        {300, 280},
        {10, 10},
        {600, 470}},
       {325, 320},
       Answer::No},
      {"the middle button is a press too",
       kThree,
       {{300, 280, platform::kMiddleButton}},
       {245, 320, platform::kMiddleButton},
       Answer::Si},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.Move(100, 100);
    for (const Press& p : c.ignored) script.Click(p.x, p.y, p.buttons);
    script.Hold(c.answer_press.x, c.answer_press.y, c.answer_press.buttons, 1)
        .Move(c.answer_press.x, c.answer_press.y);
    WidgetScreen screen(script);
    screen.PaintBackground();
    const widgets_testing::Planes before = screen.CopyPlanes();
    EXPECT_EQ(MessageBox(screen.app(),
                         "\xa8"
                         "DESEA SALIR DE PINTAVELOZ?",
                         c.buttons),
              c.answer);
    EXPECT_EQ(screen.machine().StepsLeft(), 1u) << "the release is not awaited";
    EXPECT_EQ(FirstDifference(before, screen.CopyPlanes()), "");
    EXPECT_EQ(screen.machine().VisibilityCounter(), 0) << "the pointer is shown again";
  }
}

// The box waits, with the pointer shown, for as long as only dead places
// are pressed: here until the script runs out.
TEST(MessageBox, WaitsWhileOnlyDeadPlacesArePressed) {
  WidgetScreen screen(Script().Click(325, 320).Click(405, 320).Hold(100, 100, 1, 50));
  EXPECT_THROW(MessageBox(screen.app(), "IMPOSIBLE CARGAR", kOne), platform::ScriptEnded);
  EXPECT_EQ(screen.machine().VisibilityCounter(), 0);
}

struct LookCase {
  MessageButtons buttons;
  bool no_shown;
  bool cancel_shown;
};

// Only the buttons asked for are drawn; the message stands in black on the
// white box from (205, 270).
TEST(MessageBox, DrawsTheButtonsAskedFor) {
  const LookCase cases[] = {{kOne, false, false}, {kTwo, true, false}, {kThree, true, true}};
  for (const LookCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    WidgetScreen screen(Script().Move(0, 0));
    EXPECT_THROW(MessageBox(screen.app(), "\xdb", c.buttons), platform::ScriptEnded);
    EXPECT_EQ(screen.Pixel(190, 250), 0) << "outer black line";
    EXPECT_EQ(screen.Pixel(191, 251), 4) << "red frame";
    EXPECT_EQ(screen.Pixel(195, 300), 15) << "white inside";
    EXPECT_EQ(screen.Pixels(204, 269, 213, 270), "\nFFFFFFFFFF\nF00000000F\n") << "the message";
    EXPECT_EQ(screen.Pixel(210, 310), 0) << "SI is always drawn";
    EXPECT_EQ(screen.Pixel(211, 311), 15);
    EXPECT_EQ(screen.Pixel(290, 310), c.no_shown ? 0 : 15);
    EXPECT_EQ(screen.Pixel(300, 320), c.no_shown ? 7 : 15);
    EXPECT_EQ(screen.Pixel(370, 310), c.cancel_shown ? 0 : 15);
    EXPECT_EQ(screen.Pixel(440, 330), c.cancel_shown ? 0 : 15);
  }
}

}  // namespace
}  // namespace dialogs
