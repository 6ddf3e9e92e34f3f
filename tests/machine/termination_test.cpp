// The system's request to end the program (SIGTERM, SIGHUP, SIGINT) ends
// the run wherever it finds it, a dialog open or not: back in text mode,
// exit code 0, no question asked.
#include <gtest/gtest.h>

#include "platform/scripted/scripted_machine.h"
#include "platform/vga.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;

constexpr int kExitX = 115, kExitY = 375;
constexpr int kNoX = 320, kAnswerY = 320;
constexpr int kLapizX = 15, kLapizY = 410;
constexpr int kReadoutX = 150, kReadoutY = 355;

TEST(Termination, EndsTheRunInTextModeWithZero) {
  struct Case {
    const char* where;
    Script script;
  };
  const Case cases[] = {
      {"main loop, pointer still", Script().Move(300, 100).Terminate()},
      {"main loop, button held on the canvas",
       Script().Move(300, 100).Hold(300, 100, platform::kLeftButton, 5).Terminate()},
      {"first exit question open", Script().Move(300, 100).Click(kExitX, kExitY).Terminate()},
      {"second exit question open",
       Script().Move(300, 100).Click(kExitX, kExitY).Click(kNoX, kAnswerY).Terminate()},
      {"options dialog open",
       Script().Move(300, 100).Click(kLapizX, kLapizY, platform::kRightButton).Terminate()},
      {"waiting for the release on the readout",
       Script().Move(300, 100).Hold(kReadoutX, kReadoutY, platform::kLeftButton, 5).Terminate()},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto m = MakeMachine(c.script, folder);
    EXPECT_EQ(RunPintaveloz(*m), 0) << c.where;
    EXPECT_FALSE(m->WindowOpen()) << c.where;
    EXPECT_EQ(m->vga.Mode(), platform::kTextMode) << c.where;
    EXPECT_EQ(m->StepsLeft(), 0u) << c.where;
    EXPECT_TRUE(m->ConsoleLines().empty()) << c.where;
  }
}

}  // namespace
