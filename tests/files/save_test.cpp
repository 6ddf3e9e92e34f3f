#include <gtest/gtest.h>

#include "files/save_picture.h"
#include "pcx/header.h"
#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

struct NameCase {
  const char* what;
  std::string keys;
  std::string name;
};

TEST(NamePicture, CapitalsAndTheExtension) {
  const NameCase cases[] = {
      {"no dot gets .PCX",
       "\x7f"
       "casa\r",
       "CASA.PCX"},
      {"another extension is kept",
       "\x7f"
       "foto.bmp\r",
       "FOTO.BMP"},
      {"an empty name", "\x7f\r", ".PCX"},
      {"Esc keeps the old name", "abc\x1b", "SIN.NOMBRE"},
      {"accented letters stay as typed",
       "\x7f\xa4"
       "and\xa3\r",
       "\xa4"
       "AND\xa3.PCX"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    run.Start(Script().Move(300, 200).Click(kNameLabelX, kNameLabelY).Keys(c.keys).Move(300, 201));
    EXPECT_EQ(run.app().state.picture_name, c.name);
    EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  }
}

// The picture at band 4: the file holds the 480 rows, the visible ones as
// they are on the screen at the moment of saving.
TEST(SavePicture, WholePictureAtBand4HoldsTheVisibleRowsAsDrawn) {
  FilesRun run;
  Script script;
  script.Move(300, 200);
  for (int i = 0; i < 4; ++i) testing_support::Press(script, panel::kScrollDown).Move(300, 200);
  script.Hold(100, 100, 1, 30).Move(300, 200);
  run.Start(script);
  ASSERT_EQ(run.app().state.band, 4);
  run.More(NameAndSave("banda").Click(kSiX, kAnswerY).Move(300, 201));
  const auto file = ReadPicture(run.folder() / "BANDA.PCX");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header.x_max, 639);
  EXPECT_EQ(file->header.y_max, 479);
  EXPECT_EQ(file->header.bytes_per_line, 80);
  EXPECT_EQ(file->Pixel(100, 280), 15);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(file->Pixel(x, 180 + y), run.Pixel(x, y));
  }
  EXPECT_EQ(run.app().state.band, 4);
}

// A colour edited in the palette editor goes into the file, and reads back
// as the same levels.
TEST(SavePicture, TheFileCarriesAColourEditedInThePaletteEditor) {
  FilesRun run;
  // White is the foreground at start: its red slider to 0, then "  SI".
  run.Start(Script()
                .Move(300, 200)
                .Click(panel::kPaletteEditor.x, panel::kPaletteEditor.y)
                .Click(200, 170)
                .Click(250, 250)
                .Move(300, 200));
  ASSERT_EQ(run.machine().vga.ShownColour(15).red, 0);
  run.More(NameAndSave("cian").Click(kSiX, kAnswerY).Move(300, 201));
  const auto file = ReadPicture(run.folder() / "CIAN.PCX");
  ASSERT_TRUE(file);
  const pcx::PcxPalette palette = pcx::PcxHeaderPalette(file->header);
  EXPECT_EQ(palette[15].red, 0);
  EXPECT_EQ(palette[15].green, 63);
  EXPECT_EQ(palette[15].blue, 63);
}

// A box being dragged shows its XOR outline on the canvas; the file holds
// the picture without it, and the outline is on the screen again after.
TEST(SavePicture, ATrackerOutlineNeverReachesTheFile) {
  FilesRun run;
  run.Start(Script()
                .Move(300, 200)
                .Click(panel::kCuadros.x, panel::kCuadros.y)
                .Move(300, 200)
                .Click(100, 100)
                .Move(200, 150));
  const int outline = run.Pixel(200, 120);
  ASSERT_NE(outline, 0);
  run.More(NameAndSave("caja").Click(kSiX, kAnswerY).Move(200, 150));
  const auto file = ReadPicture(run.folder() / "CAJA.PCX");
  ASSERT_TRUE(file);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(file->Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(run.Pixel(200, 120), outline);
}

struct ExistingCase {
  const char* what;
  int answer_x;
  bool replaced;
};

TEST(SavePicture, ExistingFileIsReplacedOnlyAfterSi) {
  const ExistingCase cases[] = {{"NO keeps it", kNoX, false}, {"SI replaces it", kSiX, true}};
  for (const ExistingCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    const std::vector<std::uint8_t> old_bytes = {'v', 'i', 'e', 'j', 'o'};
    WriteBytes(run.folder() / "CASA.PCX", old_bytes);
    run.Start(Script().Move(300, 200).Hold(200, 100, 1, 30).Move(300, 200));
    run.More(NameAndSave("casa").Click(c.answer_x, kAnswerY).Click(kSiX, kAnswerY).Move(300, 201));
    EXPECT_EQ(ReadBytes(run.folder() / "CASA.PCX") != old_bytes, c.replaced);
  }
}

// A save through the save button writes where the name leads: over a
// symbolic link the link stays and its file gets the picture; over a file
// with a second hard link both names show the new picture.
TEST(SavePicture, AnExistingNameIsWrittenWhereItLeads) {
  namespace fs = std::filesystem;
  enum class Kind { SymbolicLink, HardLink };
  for (const Kind kind : {Kind::SymbolicLink, Kind::HardLink}) {
    SCOPED_TRACE(kind == Kind::SymbolicLink ? "symbolic link" : "hard link");
    FilesRun run;
    fs::create_directory(run.folder() / "dibujos");
    const fs::path target = run.folder() / "dibujos" / "real.pcx";
    WriteBytes(target, {'v', 'i', 'e', 'j', 'o'});
    const fs::path name = run.folder() / "CASA.PCX";
    if (kind == Kind::SymbolicLink) {
      fs::create_symlink("dibujos/real.pcx", name);
    } else {
      fs::create_hard_link(target, name);
    }
    run.Start(Script().Move(300, 200).Hold(200, 100, 1, 30).Move(300, 200));
    run.More(NameAndSave("casa").Click(kSiX, kAnswerY).Click(kSiX, kAnswerY).Move(300, 201));
    EXPECT_EQ(fs::is_symlink(name), kind == Kind::SymbolicLink);
    if (kind == Kind::HardLink) {
      EXPECT_TRUE(fs::equivalent(name, target));
    }
    const std::optional<PictureFile> saved = ReadPicture(target);
    ASSERT_TRUE(saved.has_value()) << "the file the name leads to holds no picture";
    EXPECT_EQ(saved->Pixel(200, 100), 15) << "the stroke";
    EXPECT_EQ(ReadBytes(name), ReadBytes(target));
  }
}

// A disk that fills up half way, or a name that cannot be a file: the old
// file stays byte for byte, no half file or temporary one is left, and the
// user is told.
TEST(SavePicture, AFailedSaveLeavesTheOldFileAsItWas) {
  platform::DosSetup setup;
  setup.disk_space = platform::DiskSpace(2000);
  FilesRun run(std::move(setup));
  const std::vector<std::uint8_t> old_bytes = MakePictureFile(64, 8, 3);
  WriteBytes(run.folder() / "LLENO.PCX", old_bytes);
  Script draw;
  draw.Move(300, 200);
  for (int x = 10; x < 600; x += 7) draw.Hold(x, (x * 37) % 290, 1, 3);
  run.Start(draw.Move(300, 200));
  run.More(NameAndSave("lleno").Click(kSiX, kAnswerY).Click(kSiX, kAnswerY).Move(300, 201));
  EXPECT_EQ(ReadBytes(run.folder() / "LLENO.PCX"), old_bytes);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(run.folder()))
    ++entries;
  EXPECT_EQ(entries, 2);  // iconos.pic and the old file
  // The message was answered: the program is back in its main loop.
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
}

TEST(SavePicture, UnusableNamesSayImposibleDeGrabar) {
  const char* names[] = {"NOHAY\\X.PCX", "LPT1", "Q:\\X.PCX"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    FilesRun run;
    run.Start(Script().Move(300, 200));
    run.app().state.picture_name = name;
    const auto before = run.machine().vga.PlaneData(0)[0];
    WhileScriptLasts(run, Script().Click(kSiX, kAnswerY), [&] { files::SavePicture(run.app()); });
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
    EXPECT_TRUE(run.machine().printer.Bytes().empty());
    EXPECT_EQ(run.machine().vga.PlaneData(0)[0], before);
  }
}

}  // namespace
}  // namespace files_testing
