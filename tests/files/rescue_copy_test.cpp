/*
 * Runs scripted drawing sessions and then calls files::WriteRescueCopy directly, checking when an
 * unsaved picture is written to disk, under which name, and what the console says about it. Each
 * session follows one order: build a FilesRun, put files in its folder, Start it with a Script,
 * then ask for the copy. The results are read back from the folder and from the machine's console
 * lines.
 */
#include "files/rescue_copy.h"

#include <gtest/gtest.h>

#include "files/picture_file.h"
#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

struct RescueCase {
  const char* what;
  Script script;
  // Files planted before the start. Their case does not matter: with RESCATE.PCX and rescate1.pcx
  // present, the copy goes to RESCATE2.PCX.
  std::vector<std::string> taken;
  const char* written;  // nullptr: nothing written
};

TEST(RescueCopy, WritesOnlyAnUnkeptPictureUnderAFreeName) {
  const Script drawn = Script().Move(300, 200).Hold(200, 100, 1, 30).Move(300, 200);
  // The last two cases differ by one stroke after the save: a completed save makes the copy
  // needless, and drawing again makes it needed once more.
  const RescueCase cases[] = {
      {"never drawn on", Script().Move(300, 200), {}, nullptr},
      {"drawn", drawn, {}, "RESCATE.PCX"},
      {"drawn, RESCATE.PCX taken", drawn, {"RESCATE.PCX"}, "RESCATE1.PCX"},
      {"drawn, two taken", drawn, {"RESCATE.PCX", "rescate1.pcx"}, "RESCATE2.PCX"},
      {"drawn, then saved whole",
       Script(drawn)
           .Click(kSaveX, kSaveY)
           .Keys("\x7f"
                 "g\r")
           .Move(300, 200)
           .Click(kSiX, kAnswerY)
           .Move(300, 201),
       {},
       nullptr},
      {"drawn, saved, drawn again",
       Script(drawn)
           .Click(kSaveX, kSaveY)
           .Keys("\x7f"
                 "g\r")
           .Move(300, 200)
           .Click(kSiX, kAnswerY)
           .Move(300, 201)
           .Hold(400, 50, 1, 30)
           .Move(300, 200),
       {},
       "RESCATE.PCX"},
  };
  for (const RescueCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    for (const std::string& name : c.taken) WriteBytes(run.folder() / name, {7});
    run.Start(c.script);
    files::WriteRescueCopy(run.app());
    if (!c.written) {
      // A planted RESCATE.PCX would exist anyway, so its absence is required only when the case
      // planted nothing.
      EXPECT_FALSE(std::filesystem::exists(run.folder() / "RESCATE.PCX") && c.taken.empty());
      EXPECT_TRUE(run.machine().ConsoleLines().empty());
      continue;
    }
    const auto file = ReadPicture(run.folder() / c.written);
    // Stops the test here, since the lines below dereference the picture.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Pixel(200, 100), 15);
    // Planted files are one byte long, so a size still 1 shows that the copy did not overwrite
    // them.
    for (const std::string& name : c.taken) EXPECT_EQ(ReadBytes(run.folder() / name).size(), 1u);
    ASSERT_EQ(run.machine().ConsoleLines().size(), 1u);
    EXPECT_EQ(run.machine().ConsoleLines()[0], std::string("Dibujo sin grabar guardado en C:\\") +
                                                   c.written + " (" +
                                                   (run.folder() / c.written).string() + ")");
  }
}

// A file keeps the colours too: a saved picture whose colours alone were
// changed afterwards is still lost without the copy.
TEST(RescueCopy, KeepsAPictureWhoseColoursAloneChanged) {
  FilesRun run;
  run.Start(Script()
                .Move(300, 200)
                .Hold(200, 100, 1, 30)
                .Move(300, 200)
                .Click(kSaveX, kSaveY)
                .Keys("\x7f"
                      "g\r")
                .Move(300, 200)
                .Click(kSiX, kAnswerY)
                .Move(300, 201));
  pcx::PcxPalette colours = files::ScreenPalette(run.app());
  // Taken after the save, so these are the colours the saved file holds.
  const pcx::PcxPalette saved = colours;
  colours[15] = pcx::PcxColour{63, 0, 0};
  files::SetScreenPalette(run.app(), colours);
  // Changing the colours and putting them back must count as no change: the current levels decide,
  // not the fact that the palette was set.
  files::SetScreenPalette(run.app(), saved);
  files::WriteRescueCopy(run.app());
  EXPECT_FALSE(std::filesystem::exists(run.folder() / "RESCATE.PCX")) << "colours put back";

  files::SetScreenPalette(run.app(), colours);
  files::WriteRescueCopy(run.app());
  const auto file = ReadPicture(run.folder() / "RESCATE.PCX");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Pixel(200, 100), 15);
  // The header palette has three bytes a colour, so colour 15 starts at 15 * 3 = 45, with its
  // green at 46.
  EXPECT_EQ(file->header.palette[45], 255);  // colour 15's red, 63 written as 255
  EXPECT_EQ(file->header.palette[46], 0);
}

// The DOS form of a folder is not always its host name ("a|b" shows as
// A_B, names are shown in capitals), so a user could not find the copy by
// it: the message names the host path too, as the console can show it.
TEST(RescueCopy, TheMessageNamesTheHostPath) {
  const Script drawn = Script().Move(300, 200).Hold(200, 100, 1, 30).Move(300, 200);
  // The literals are split after \xa5 and \xa4 because the following A or a is a hex digit and
  // would join the escape.
  const struct {
    const char* folder;  // UTF-8
    const char* shown;   // code page 437
    const char* host;    // code page 437
  } kCases[] = {
      {"a|b", "C:\\A_B\\RESCATE.PCX", "/a|b/RESCATE.PCX"},
      {"dibujos/se\u00f1al",
       "C:\\DIBUJOS\\SE\xa5"
       "AL\\RESCATE.PCX",
       "/dibujos/se\xa4"
       "al/RESCATE.PCX"},
      {"\u20acuro", "C:\\_URO\\RESCATE.PCX", "/?uro/RESCATE.PCX"},  // the euro sign is not in CP437
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.folder);
    platform::DosSetup setup;
    setup.current_directory = c.folder;
    FilesRun run(std::move(setup));
    std::filesystem::create_directories(run.folder() / c.folder);
    // The session's current directory is the subfolder, so iconos.pic is put there too, before
    // Start.
    std::filesystem::copy_file(run.folder() / "iconos.pic", run.folder() / c.folder / "iconos.pic");
    run.Start(drawn);
    files::WriteRescueCopy(run.app());
    ASSERT_TRUE(ReadPicture(run.folder() / c.folder / "RESCATE.PCX"));
    // Comparing the whole list also proves that exactly one line was printed.
    EXPECT_EQ(run.machine().ConsoleLines(),
              std::vector<std::string>{std::string("Dibujo sin grabar guardado en ") + c.shown +
                                       " (" + run.folder().string() + c.host + ")"});
  }
}

}  // namespace
}  // namespace files_testing
