#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vga.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;
using testing_support::answer::kCancel;
using testing_support::answer::kNo;
using testing_support::answer::kSi;
using testing_support::panel::kExit;
namespace panel = testing_support::panel;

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
      Script().Move(300, 100).Click(kExit.x, kExit.y).Click(kCancel.x, kCancel.y).Move(300, 100));
  EXPECT_TRUE(untouched == cancelled);
}

TEST(ExitFlow, CancelAtTheSecondQuestionChangesNothing) {
  const Planes untouched = ScreenAfter(Script().Move(300, 100));
  const Planes cancelled = ScreenAfter(Script()
                                           .Move(300, 100)
                                           .Click(kExit.x, kExit.y)
                                           .Click(kNo.x, kNo.y)
                                           .Click(kCancel.x, kCancel.y)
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
       Script().Move(300, 100).Click(kExit.x, kExit.y).Click(kNo.x, kNo.y).Click(kSi.x, kSi.y)},
      // The save asks whether to save the whole picture before the second question.
      {"exit button, SI, SI", Script()
                                  .Move(300, 100)
                                  .Click(kExit.x, kExit.y)
                                  .Click(kSi.x, kSi.y)
                                  .Click(kSi.x, kSi.y)
                                  .Click(kSi.x, kSi.y)},
      {"window closed, NO, SI",
       Script().Move(300, 100).Close().Move(301, 100).Click(kNo.x, kNo.y).Click(kSi.x, kSi.y)},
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
                                          .Click(kExit.x, kExit.y)
                                          .Hold(295, kNo.y, 1, 3)
                                          .Move(295, kNo.y)
                                          .Hold(kCancel.x, kCancel.y, 1, 3)
                                          .Hold(300, 100, 0, 2));
  EXPECT_TRUE(untouched == answered);
}

// NO and NO: a new, black picture under the same name, with the band,
// tool and settings kept.
TEST(ExitFlow, NoThenNoStartsANewPictureKeepingItsName) {
  testing_support::Session session(Script()
                                       .Click(panel::kCuadros.x, panel::kCuadros.y)
                                       .Click(panel::kScrollDown.x, panel::kScrollDown.y)
                                       .Move(300, 100));
  ASSERT_TRUE(session.Run());
  app::App& app = session.app();
  app.state.picture_name = "CASA.PCX";
  app.state.band = 2;
  app.g.setfillstyle(graphics::kSolidFill, 12);
  app.g.bar(10, 10, 50, 50);                    // on the screen only
  app.state.planes->plane[3][479 * 80] = 0xFF;  // a picture row off the screen
  EXPECT_EQ(
      session.Continue(
          Script().Click(kExit.x, kExit.y).Click(kNo.x, kNo.y).Click(kNo.x, kNo.y).Move(300, 100)),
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
                           .Click(kExit.x, kExit.y)
                           .Close()
                           .Click(kCancel.x, kCancel.y)
                           .Move(300, 101)
                           .Click(kNo.x, kNo.y)
                           .Click(kSi.x, kSi.y),
                       folder);
  EXPECT_EQ(RunPintaveloz(*m), 0);
  EXPECT_EQ(m->StepsLeft(), 0u);
}

}  // namespace
