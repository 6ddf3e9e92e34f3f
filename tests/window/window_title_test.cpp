// The window's title through the real main loop: the picture's file name
// only, marked '*' from the first change until a whole save, a whole load or
// a new picture, and given to the window only when its text changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/texts.h"
#include "tests/files/files_fixture.h"

namespace window_testing {
namespace {

using files_testing::FilesRun;
using files_testing::kAnswerY;
using files_testing::kCancelX;
using files_testing::kNoX;
using files_testing::kSiX;
using files_testing::LoadTyped;
using files_testing::MakePictureFile;
using files_testing::NameAndSave;
using files_testing::WriteBytes;
using platform::Script;
namespace panel = testing_support::panel;

// The title as the desktop shows it.
std::string Shown(const std::string& document) {
  return document + " \xE2\x80\x94 PINTAVELOZ";
}

Script Stroke() {
  return Script().Move(300, 200).Hold(100, 100, 1, 30).Move(300, 200);
}

Script Press(testing_support::ScreenPoint point) {
  Script script;
  testing_support::Press(script, point).Move(300, 200);
  return script;
}

TEST(WindowTitle, StartsUnmarkedAndAHeldStrokeMarksItOnce) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  EXPECT_EQ(run.machine().Title(), Shown("SIN.NOMBRE"));
  const int set_at_start = run.machine().TitlesSet();
  EXPECT_EQ(set_at_start, 1);
  run.More(Stroke());
  EXPECT_EQ(run.machine().Title(), Shown("*SIN.NOMBRE"));
  EXPECT_EQ(run.machine().TitlesSet(), set_at_start + 1) << "thirty readings of one stroke";
}

// A whole save clears the mark and names the file bare; a save cancelled at
// the whole-screen question keeps no file of the picture, and the mark.
TEST(WindowTitle, AWholeSaveClearsTheMarkAndACancelledOneKeepsIt) {
  FilesRun run;
  run.Start(Stroke());
  run.More(NameAndSave("casa").Click(kCancelX, kAnswerY).Move(300, 201));
  EXPECT_EQ(run.machine().Title(), Shown("*CASA.PCX"));
  run.More(NameAndSave("casa").Click(kSiX, kAnswerY).Move(300, 202));
  ASSERT_TRUE(std::filesystem::exists(run.folder() / "CASA.PCX"));
  EXPECT_EQ(run.machine().Title(), Shown("CASA.PCX"));
}

// The picture's part of the title is its file's name without drive and
// folders, whatever the name label shows.
TEST(WindowTitle, NamesTheFileWithoutDriveOrFolders) {
  struct Case {
    const char* name;
    app::PictureChange change;
    const char* title;
  };
  const Case cases[] = {
      {"SIN.NOMBRE", app::PictureChange::Unchanged, "SIN.NOMBRE"},
      {"C:\\DIBUJOS\\CASA.PCX", app::PictureChange::Changed, "*CASA.PCX"},
      {"A:CASA.PCX", app::PictureChange::Unchanged, "CASA.PCX"},
      {"C:\\casa.pcx", app::PictureChange::Unchanged, "casa.pcx"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::WindowTitle(c.name, c.change), c.title) << c.name;
}

// After a load the title names the file alone; a whole picture is kept in
// its file, a placed one is a new picture.
TEST(WindowTitle, ALoadShowsTheFileNameMarkedOnlyWhenPlaced) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::string title;
  };
  const Case cases[] = {
      {"whole", 640, 480, Shown("dibujo.pcx")},
      {"placed", 320, 200, Shown("*dibujo.pcx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    WriteBytes(run.folder() / "dibujo.pcx", MakePictureFile(c.width, c.height));
    run.Start(Stroke());
    Script load = LoadTyped("dibujo.pcx").Click(kNoX, kAnswerY);
    // A smaller picture asks for its place.
    if (c.width < 640) load.Move(99, 45).Click(99, 45).Click(99, 45);
    run.More(load.Move(300, 201));
    EXPECT_EQ(run.app().state.picture_name, "C:\\dibujo.pcx") << "the name label keeps the path";
    EXPECT_EQ(run.machine().Title(), c.title);
  }
}

// What changes a picture with a saved file marks it again: undo (its button
// or Ctrl+Z), a colour the palette editor changed (the file holds the
// palette), a cell painted on the magnifier's zoom.
TEST(WindowTitle, UndoAPaletteEditAndTheZoomMarkASavedPicture) {
  struct Case {
    const char* what;
    Script action;
  };
  const Case cases[] = {
      {"undo", Press(panel::kUndo)},
      {"Ctrl+Z", Script().Keys("\x1a").Move(300, 201).Move(300, 200)},
      // White's red slider to 0, then "  SI".
      {"palette editor", Script()
                             .Click(panel::kPaletteEditor.x, panel::kPaletteEditor.y)
                             .Click(200, 170)
                             .Click(250, 250)
                             .Move(300, 200)},
      {"zoom cell", Script()
                        .Click(panel::kLupa.x, panel::kLupa.y)
                        .Move(300, 200)
                        .Click(panel::kZoomFirstCell.x, panel::kZoomFirstCell.y)
                        .Move(300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    run.Start(Stroke());
    run.More(NameAndSave("casa").Click(kSiX, kAnswerY).Move(300, 201));
    ASSERT_EQ(run.machine().Title(), Shown("CASA.PCX"));
    run.More(c.action);
    EXPECT_EQ(run.machine().Title(), Shown("*CASA.PCX"));
  }
}

// Presses that cannot change the picture leave the mark off: the readout's
// units, the name label left with Esc, the palette editor closed without a
// change, a colour chosen.
TEST(WindowTitle, PressesThatChangeNothingLeaveTheTitle) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  const int set_at_start = run.machine().TitlesSet();
  run.More(Press(panel::kReadout));
  run.More(Script().Click(panel::kNameLabel.x, panel::kNameLabel.y).Keys("\x1b").Move(300, 201));
  run.More(Script()
               .Click(panel::kPaletteEditor.x, panel::kPaletteEditor.y)
               .Click(250, 250)
               .Move(300, 200));
  run.More(Press(panel::PaletteSwatch(4)));
  EXPECT_EQ(run.machine().Title(), Shown("SIN.NOMBRE"));
  EXPECT_EQ(run.machine().TitlesSet(), set_at_start);
}

// The exit flow's new picture is empty and kept by nothing: unmarked, with
// the name it had.
TEST(WindowTitle, ANewPictureClearsTheMark) {
  FilesRun run;
  run.Start(Stroke());
  run.More(Press(panel::kExit).Click(kNoX, kAnswerY).Click(kNoX, kAnswerY).Move(300, 201));
  ASSERT_FALSE(run.app().state.quit);
  EXPECT_EQ(run.machine().Title(), Shown("SIN.NOMBRE"));
}

}  // namespace
}  // namespace window_testing
