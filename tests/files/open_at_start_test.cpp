// A picture named on the command line opens as the load button would open
// it, without the save question: whole, placed, or refused over the empty
// picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/planar.h"
#include "program/pintaveloz.h"
#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

using testing_support::MakeMachine;
using testing_support::TempFolder;

// Runs the program with the picture named at the start until the script
// ends.
void RunOpening(platform::ScriptedMachine& machine, const std::string& picture) {
  try {
    program::RunPintaveloz(machine.machine(), picture);
  } catch (const platform::ScriptEnded&) {
  }
}

int ScreenPixel(const platform::ScriptedMachine& machine, int x, int y) {
  return platform::GetPlanarPixel(platform::PlanesOf(machine.vga), x, y);
}

TEST(OpenAtStart, AWholePictureOpensWithItsName) {
  TempFolder folder;
  WriteBytes(folder.path() / "todo.pcx", MakePictureFile(640, 480));
  auto machine = MakeMachine(Script().Move(300, 200), folder);
  RunOpening(*machine, "C:\\todo.pcx");
  for (int y = 0; y < 300; y += 7) {
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(ScreenPixel(*machine, x, y), (x / 8 + y) % 16);
  }
  EXPECT_EQ(machine->Title(), "todo.pcx \xE2\x80\x94 PINTAVELOZ") << "the file's name, kept in it";
  EXPECT_EQ(machine->StepsLeft(), 0u) << "no question was asked";
}

// A smaller picture asks for its place first; placed at (96, 40) it starts
// there on the empty picture.
TEST(OpenAtStart, ASmallerPictureIsPlaced) {
  TempFolder folder;
  WriteBytes(folder.path() / "peque.pcx", MakePictureFile(320, 200));
  auto machine =
      MakeMachine(Script().Move(99, 45).Click(99, 45).Click(99, 45).Move(300, 200), folder);
  RunOpening(*machine, "C:\\peque.pcx");
  EXPECT_EQ(ScreenPixel(*machine, 96, 40), 0);
  EXPECT_EQ(ScreenPixel(*machine, 96 + 8, 41), 2);
  EXPECT_EQ(ScreenPixel(*machine, 95, 40), 0) << "left of the place stays empty";
  EXPECT_EQ(machine->Title(), "*peque.pcx \xE2\x80\x94 PINTAVELOZ")
      << "a placed picture is kept in no file";
}

// A refused or missing file is said over the empty picture, whose name
// stays.
TEST(OpenAtStart, ARefusedOrMissingFileLeavesTheEmptyPicture) {
  for (const char* name : {"C:\\malo.pcx", "C:\\nohay.pcx"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    WriteBytes(folder.path() / "malo.pcx", {10, 5, 1});
    auto machine = MakeMachine(Script().Click(kSiX, kAnswerY).Move(300, 200), folder);
    RunOpening(*machine, name);
    EXPECT_EQ(machine->StepsLeft(), 0u) << "the message was answered";
    for (int y = 0; y < 300; y += 5) {
      for (int x = 0; x < 640; x += 5) ASSERT_EQ(ScreenPixel(*machine, x, y), 0);
    }
    EXPECT_EQ(machine->Title(), "SIN.NOMBRE \xE2\x80\x94 PINTAVELOZ");
  }
}

}  // namespace
}  // namespace files_testing
