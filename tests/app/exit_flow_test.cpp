#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vga.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;

// The exit button, and the message box's answers.
constexpr int kExitX = 115, kExitY = 375;
constexpr int kSiX = 240, kNoX = 320, kCancelX = 400, kAnswerY = 320;

struct Planes {
  std::array<platform::Plane, 4> plane;
  friend bool operator==(const Planes&, const Planes&) = default;
};
Planes ScreenOf(const platform::Vga& vga) {
  Planes p;
  for (int k = 0; k < 4; ++k)
    std::copy_n(vga.PlaneData(k), platform::kPlaneBytes, p.plane[k].data());
  return p;
}

Planes ScreenAfter(const Script& script) {
  TempFolder folder;
  auto m = MakeMachine(script, folder);
  EXPECT_EQ(RunPintaveloz(*m), std::nullopt);
  return ScreenOf(m->vga);
}

TEST(ExitFlow, CancelAtTheFirstQuestionChangesNothing) {
  const Planes untouched = ScreenAfter(Script().Move(300, 100));
  const Planes cancelled = ScreenAfter(
      Script().Move(300, 100).Click(kExitX, kExitY).Click(kCancelX, kAnswerY).Move(300, 100));
  EXPECT_TRUE(untouched == cancelled);
}

TEST(ExitFlow, CancelAtTheSecondQuestionChangesNothing) {
  const Planes untouched = ScreenAfter(Script().Move(300, 100));
  const Planes cancelled = ScreenAfter(Script()
                                           .Move(300, 100)
                                           .Click(kExitX, kExitY)
                                           .Click(kNoX, kAnswerY)
                                           .Click(kCancelX, kAnswerY)
                                           .Move(300, 100));
  EXPECT_TRUE(untouched == cancelled);
}

// The readout label follows the pointer, so every script ends with it back
// where the untouched run left it.

// Ways out: NO then SI leaves without saving, SI then SI reaches the save
// step first; the window's close button asks the same questions.
TEST(ExitFlow, LeavingEndsInTextModeWithZero) {
  struct Case {
    const char* what;
    Script script;
  };
  const Case cases[] = {
      {"exit button, NO, SI",
       Script().Move(300, 100).Click(kExitX, kExitY).Click(kNoX, kAnswerY).Click(kSiX, kAnswerY)},
      // The save asks whether to save the whole picture before the second question.
      {"exit button, SI, SI", Script()
                                  .Move(300, 100)
                                  .Click(kExitX, kExitY)
                                  .Click(kSiX, kAnswerY)
                                  .Click(kSiX, kAnswerY)
                                  .Click(kSiX, kAnswerY)},
      {"window closed, NO, SI",
       Script().Move(300, 100).Close().Move(301, 100).Click(kNoX, kAnswerY).Click(kSiX, kAnswerY)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto m = MakeMachine(c.script, folder);
    EXPECT_EQ(RunPintaveloz(*m), 0) << c.what;
    EXPECT_FALSE(m->WindowOpen()) << c.what;
    EXPECT_EQ(m->vga.Mode(), platform::kTextMode) << c.what;
    EXPECT_EQ(m->StepsLeft(), 0u) << c.what;
  }
}

// A press held on the box's answer must not go on to the panel beneath it
// (the name label lies under the left end of "  NO").
TEST(ExitFlow, TheAnsweringPressDoesNotReachThePanel) {
  const Planes untouched = ScreenAfter(Script().Move(300, 100));
  const Planes answered = ScreenAfter(Script()
                                          .Move(300, 100)
                                          .Click(kExitX, kExitY)
                                          .Hold(295, kAnswerY, 1, 3)
                                          .Move(295, kAnswerY)
                                          .Hold(kCancelX, kAnswerY, 1, 3)
                                          .Hold(300, 100, 0, 2));
  EXPECT_TRUE(untouched == answered);
}

// NO and NO: a new, black picture under the same name, with the band,
// tool and settings kept.
TEST(ExitFlow, NoThenNoStartsANewPictureKeepingItsName) {
  testing_support::Session session(Script().Click(80, 415).Click(400, 400).Move(300, 100));
  ASSERT_TRUE(session.Run());
  app::App& app = session.app();
  app.state.picture_name = "CASA.PCX";
  app.state.band = 2;
  app.g.setfillstyle(graphics::kSolidFill, 12);
  app.g.bar(10, 10, 50, 50);                    // on the screen only
  app.state.planes->plane[3][479 * 80] = 0xFF;  // a picture row off the screen
  EXPECT_EQ(session.Continue(Script()
                                 .Click(kExitX, kExitY)
                                 .Click(kNoX, kAnswerY)
                                 .Click(kNoX, kAnswerY)
                                 .Move(300, 100)),
            std::nullopt);
  EXPECT_EQ(testing_support::ScreenPixel(session.machine().vga, 30, 30), 0);
  for (const auto& plane : app.state.planes->plane) {
    EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](std::uint8_t b) { return b == 0; }));
  }
  EXPECT_EQ(app.state.picture_name, "CASA.PCX");
  EXPECT_EQ(app.state.band, 2);
  EXPECT_EQ(app.state.tool_number, 0);
  EXPECT_FALSE(app.state.quit);
}

// Closing the window while a box is open waits until it is answered; then
// the questions come.
TEST(ExitFlow, CloseDuringADialogWaitsForItsEnd) {
  TempFolder folder;
  auto m = MakeMachine(Script()
                           .Move(300, 100)
                           .Click(kExitX, kExitY)
                           .Close()
                           .Click(kCancelX, kAnswerY)
                           .Move(300, 101)
                           .Click(kNoX, kAnswerY)
                           .Click(kSiX, kAnswerY),
                       folder);
  EXPECT_EQ(RunPintaveloz(*m), 0);
  EXPECT_EQ(m->StepsLeft(), 0u);
}

}  // namespace
