// The file chooser's keys against its clicks, on the scripted machine:
// Enter does what "  SI" does, Esc what "CANCEL" does, keys typed into the
// name field stay the field's, and no key takes a press meant for the
// chooser.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/chooser_run.h"
#include "tests/support/panel_points.h"

namespace chooser_testing {
namespace {

std::string Extended(char scan_code) {
  return std::string(1, '\0') + scan_code;
}

struct KeyCase {
  const char* what;
  Script script;
  Outcome outcome;
};

// In C:\DIBUJOS\, whose file list shows ARBOL.PCX and CASA.PCX.
TEST(FileChooserKeys, AnswerAsTheirClicksDo) {
  const std::string arbol = "C:\\DIBUJOS\\ARBOL.PCX";
  const KeyCase cases[] = {
      {"Enter on a file clicked chooses it",
       Script().Click(kFilesX, kFirstRowY).Keys("\r").Move(kQuietX, kQuietY), Chose(arbol)},
      {"Enter on the pattern leaves the chooser open", Script().Keys("\r").Move(kQuietX, kQuietY),
       kStillOpen},
      {"Enter on a typed name that names no file leaves it open",
       Script()
           .Click(kNameX, kNameY)
           .Keys("\x7fNADA.PCX\r")
           .Hold(kQuietX, kQuietY, 0, 3)
           .Keys("\r")
           .Move(kQuietX, kQuietY),
       kStillOpen},
      {"Enter on a typed name of a file chooses it as typed",
       Script()
           .Click(kNameX, kNameY)
           .Keys("\x7f"
                 "casa.pcx\r")
           .Hold(kQuietX, kQuietY, 0, 3)
           .Keys("\r")
           .Move(kQuietX, kQuietY),
       Chose("C:\\DIBUJOS\\casa.pcx")},
      {"Enter typed into the name field ends the editing only",
       Script()
           .Click(kNameX, kNameY)
           .Keys("\x7f"
                 "CASA.PCX\r")
           .Move(kQuietX, kQuietY),
       kStillOpen},
      {"Esc cancels", Script().Keys("\x1b").Move(kQuietX, kQuietY), kCancelled},
      {"Esc in the name field puts the name back and cancels nothing",
       Script()
           .Click(kNameX, kNameY)
           .Keys("AB\x1b")
           .Hold(kQuietX, kQuietY, 0, 3)
           .Click(kFilesX, kFirstRowY)
           .Click(kYesX, kYesY),
       Chose(arbol)},
      {"a one-reading click right after Enter is not lost",
       Script().Keys("\r").Click(kCancelX, kCancelY), kCancelled},
      {"a letter answers nothing and takes no press",
       Script().Keys("s").Click(kFilesX, kFirstRowY).Click(kYesX, kYesY), Chose(arbol)},
      {"an arrow answers nothing and takes no press",
       Script().Keys(Extended(72)).Click(kFilesX, kFirstRowY).Click(kYesX, kYesY), Chose(arbol)},
      // Alt+] arrives as 0 and 27: its scan code is no Esc.
      {"the scan code of an extended key is not read as a key of its own",
       Script().Keys(Extended(27)).Move(kQuietX, kQuietY), kStillOpen},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChooserRun run("DIBUJOS");
    run.Touch("DIBUJOS/ARBOL.PCX");
    run.Touch("DIBUJOS/CASA.PCX");
    run.Start();
    const int counter = run.machine().VisibilityCounter();
    EXPECT_EQ(run.Choose(c.script), c.outcome);
    EXPECT_EQ(run.machine().StepsLeft(), 0u) << "a step of the script was left untaken";
    if (c.outcome.answered) {
      EXPECT_EQ(run.machine().VisibilityCounter(), counter);
    }
  }
}

// An Esc typed while nothing read the keys (the main loop with no text
// tool) is not an answer to a chooser opened later.
TEST(FileChooserKeys, AKeyWaitingBeforeTheChooserAnswersNothing) {
  ChooserRun run("DIBUJOS");
  run.Touch("DIBUJOS/ARBOL.PCX");
  run.Start();
  run.machine().Append(Script().Keys("\x1b").Move(kQuietX, kQuietY));
  run.app().mouse.MouseButtons();  // the script reaches the Esc
  EXPECT_EQ(run.Choose(Script().Click(kFilesX, kFirstRowY).Keys("\r").Move(kQuietX, kQuietY)),
            Chose("C:\\DIBUJOS\\ARBOL.PCX"));
}

// Through the load button in the main loop: Esc leaves the picture and its
// name as they were; Enter on the file clicked asks, as SI does, whether to
// save first, and loads it.
TEST(FileChooserKeys, TheLoadButtonsChooserAnswersToKeys) {
  namespace panel = testing_support::panel;
  namespace answer = testing_support::answer;
  ChooserRun run;
  run.Start();
  run.Start(Script()
                .Click(panel::kSave.x, panel::kSave.y)
                .Keys("\x7f"
                      "CASA\r")
                .Move(300, 200)
                .Click(answer::kSi.x, answer::kSi.y)
                .Move(300, 201));
  ASSERT_TRUE(std::filesystem::exists(run.folder() / "CASA.PCX"));
  run.app().state.picture_name = "OTRO.PCX";
  run.Start(Script().Click(panel::kLoad.x, panel::kLoad.y).Keys("\x1b").Move(300, 200));
  EXPECT_EQ(run.app().state.picture_name, "OTRO.PCX");
  run.Start(Script()
                .Click(panel::kLoad.x, panel::kLoad.y)
                .Click(kFilesX, kFirstRowY)
                .Keys("\r")
                .Move(300, 200)
                .Click(answer::kNo.x, answer::kNo.y)
                .Move(300, 201));
  EXPECT_NE(run.app().state.picture_name.find("CASA.PCX"), std::string::npos)
      << run.app().state.picture_name;
}

}  // namespace
}  // namespace chooser_testing
