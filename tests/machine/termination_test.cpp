// The system's request to end the program (SIGTERM, SIGHUP, SIGINT) ends
// the run wherever it finds it, a dialog open or not: back in text mode,
// exit code 0, no question asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pcx/header.h"
#include "pcx/planes.h"
#include "platform/planar.h"
#include "platform/scripted/scripted_machine.h"
#include "platform/vga.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;
using testing_support::answer::kNo;
using testing_support::panel::kExit;
using testing_support::panel::kLapiz;
using testing_support::panel::kReadout;

// Each script ends in Terminate at another point where the program takes input, and the same
// checks follow whichever point that was. The scripts draw nothing, so the rescue covered by the
// next test must stay silent here.
TEST(Termination, EndsTheRunInTextModeWithZero) {
  struct Case {
    const char* where;
    Script script;
  };
  const Case cases[] = {
      {"main loop, pointer still", Script().Move(300, 100).Terminate()},
      {"first exit question open", Script().Move(300, 100).Click(kExit.x, kExit.y).Terminate()},
      {"second exit question open",
       Script().Move(300, 100).Click(kExit.x, kExit.y).Click(kNo.x, kNo.y).Terminate()},
      {"options dialog open",
       Script().Move(300, 100).Click(kLapiz.x, kLapiz.y, platform::kRightButton).Terminate()},
      {"waiting for the release on the readout",
       Script().Move(300, 100).Hold(kReadout.x, kReadout.y, platform::kLeftButton, 5).Terminate()},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto m = MakeMachine(c.script, folder);
    EXPECT_EQ(RunPintaveloz(*m), 0) << c.where;
    EXPECT_FALSE(m->WindowOpen()) << c.where;
    EXPECT_EQ(m->vga.Mode(), platform::kTextMode) << c.where;
    // No steps left means the script was played through to Terminate; a run that ended sooner
    // could also return 0 in text mode.
    EXPECT_EQ(m->StepsLeft(), 0u) << c.where;
    EXPECT_TRUE(m->ConsoleLines().empty()) << c.where << ": nothing drawn, nothing rescued";
  }
}

// A picture drawn on and never saved is rescued before the end, wherever
// the request finds the program; a dialog open over the drawing is closed
// first, so the file holds the picture and not the box.
TEST(Termination, RescuesAnUnkeptPictureWithoutTheDialogOverIt) {
  constexpr int kDrawnX = 300, kDrawnY = 280;  // under the exit question's box
  // The shared start of the scripts: a press held on the canvas leaves a mark in the picture. Each
  // case extends its own copy, so the steps of one do not reach another.
  const platform::Script drawn =
      Script().Move(kDrawnX, kDrawnY).Hold(kDrawnX, kDrawnY, platform::kLeftButton, 3);
  struct Case {
    const char* where;
    Script script;
  };
  const Case cases[] = {
      {"main loop, button held on the canvas", Script(drawn).Terminate()},
      {"first exit question open",
       Script(drawn).Move(300, 100).Click(kExit.x, kExit.y).Terminate()},
      {"options dialog open",
       Script(drawn).Move(300, 100).Click(kLapiz.x, kLapiz.y, platform::kRightButton).Terminate()},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps a RESCATE.PCX written by an earlier case from passing for this
    // one's.
    TempFolder folder;
    auto m = MakeMachine(c.script, folder);
    EXPECT_EQ(RunPintaveloz(*m), 0) << c.where;
    EXPECT_EQ(m->vga.Mode(), platform::kTextMode) << c.where;
    ASSERT_EQ(m->ConsoleLines().size(), 1u) << c.where;
    const std::string file = folder.ReadFile("RESCATE.PCX");
    ASSERT_FALSE(file.empty()) << c.where;
    // One buffer holds the four planes back to back: plane k starts at k * kPcxPlaneBytes, so
    // plane 2 starts at 2 * kPcxPlaneBytes. It starts out zeroed, so a set bit can only come from
    // the file.
    std::vector<std::uint8_t> planes(4 * pcx::kPcxPlaneBytes);
    auto plane = [&planes](int k) {
      return pcx::PcxPlane(planes.data() + k * pcx::kPcxPlaneBytes, pcx::kPcxPlaneBytes);
    };
    const pcx::PcxPlanes target{plane(0), plane(1), plane(2), plane(3)};
    // The span only points into file's bytes, so file has to stay alive and unchanged until the
    // planes are loaded.
    pcx::MemorySource source(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    pcx::PcxReader reader(source);
    const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
    // The header steers the loading of the planes, so a fault stops the test before the header is
    // used.
    ASSERT_EQ(read.fault, pcx::PcxHeaderFault::kNone) << c.where;
    ASSERT_EQ(pcx::PcxLoadPlanes(reader, read.header, target, 0, 0), pcx::PcxOutcome::kOk);
    const platform::ConstPlanePointers rescued = {
        planes.data(), planes.data() + pcx::kPcxPlaneBytes, planes.data() + 2 * pcx::kPcxPlaneBytes,
        planes.data() + 3 * pcx::kPcxPlaneBytes};
    // 15 is 0b1111, the pixel's bit set in all four planes, so losing any one plane would change
    // the value.
    EXPECT_EQ(platform::GetPlanarPixel(rescued, kDrawnX, kDrawnY), 15) << c.where;
    // Both frame points are checked in every case, whichever dialog was open. They lie away from
    // the mark at (300, 280), so colour 0 is expected there.
    EXPECT_EQ(platform::GetPlanarPixel(rescued, 191, 251), 0)
        << c.where << ": the box's frame is in the rescued picture";
    EXPECT_EQ(platform::GetPlanarPixel(rescued, 181, 251), 0)
        << c.where << ": the options dialog's frame is in the rescued picture";
  }
}

}  // namespace
