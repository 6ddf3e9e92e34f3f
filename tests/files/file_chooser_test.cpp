/*
 * Checks the chooser's lists, its directory arithmetic and its dialog against a drive C: that is a
 * folder on the host. The list tests call FillFileLists on fields of their own and read the result
 * back, with no clicks. The dialog test feeds scripted clicks to ChooseFile and compares the path
 * it returns. Files a test needs must be in the folder before the lists are filled or the dialog
 * opens.
 */
#include "dialogs/file_chooser.h"

#include <gtest/gtest.h>

#include "app/widgets/list_box.h"
#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

// Only the first count entries belong to the list, so the rest of full_items is left out.
std::vector<std::string> Items(const widgets::ListBox& list) {
  return {list.full_items.begin(), list.full_items.begin() + list.count};
}

// The lists the chooser fills for a directory and a pattern.
dialogs::FileChooserFields Filled(FilesRun& run, const std::string& directory,
                                  const std::string& pattern = "*.PCX") {
  // The two regions hold the points the dialog test clicks: x 250 for files and 370 for
  // directories, with the first row at y 235.
  dialogs::FileChooserFields fields;
  fields.directory.text = directory;
  fields.name.text = pattern;
  widgets::SetRegion(fields.files, 200, 230, 300, 300);
  widgets::SetRegion(fields.directories, 325, 230, 425, 300);
  dialogs::FillFileLists(run.app(), fields);
  return fields;
}

// One byte is enough, as these tests look at names and not at contents.
void Touch(const std::filesystem::path& path) {
  WriteBytes(path, {1});
}

TEST(FileChooser, ListsFilesDrivesAndFolders) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  std::filesystem::create_directories(run.folder() / "DIBUJOS" / "VIEJOS");
  Touch(run.folder() / "DIBUJOS" / "CASA.PCX");
  Touch(run.folder() / "DIBUJOS" / "NOTA.TXT");
  // A name outside code page 437 cannot be named from DOS: not listed.
  Touch(run.folder() / "DIBUJOS" / "\xe6\x97\xa5.PCX");
  // A name in code page 437 on the host is UTF-8: it is listed as CP437.
  Touch(run.folder() / "DIBUJOS" / "NI\xc3\x91O.PCX");
  const auto root = Filled(run, "C:\\");
  // Drives come first, then folders with their trailing backslash. The root has no parent entry.
  EXPECT_EQ(Items(root.directories),
            (std::vector<std::string>{"A:\\", "C:\\", "D:\\", "DIBUJOS\\"}));
  const auto sub = Filled(run, "C:\\DIBUJOS\\");
  // The pattern drops NOTA.TXT. The host's bytes C3 91 come back as the single byte A5, the same
  // letter in code page 437.
  EXPECT_EQ(Items(sub.files), (std::vector<std::string>{"CASA.PCX", "NI\xa5O.PCX"}));
  EXPECT_EQ(Items(sub.directories),
            (std::vector<std::string>{"A:\\", "C:\\", "D:\\", "..\\", "VIEJOS\\"}));
  // An absent drive lists nothing and stops nothing.
  const auto absent = Filled(run, "A:\\");
  // The three drive entries are still there, so the user can leave the absent drive.
  EXPECT_TRUE(Items(absent.files).empty());
  EXPECT_EQ(absent.directories.count, 3);
}

TEST(FileChooser, AFolderOfMoreThan100FilesFillsTheListTo100) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  // The names run from F1000 to F1129, all with four digits, so name order is number order and
  // entry 99 must be F1099.
  for (int n = 0; n < 130; ++n) Touch(run.folder() / ("F" + std::to_string(1000 + n) + ".PCX"));
  const auto fields = Filled(run, "C:\\");
  EXPECT_EQ(fields.files.count, 100);
  EXPECT_EQ(fields.files.full_items[99], "F1099.PCX");
}

struct DirectoryCase {
  const char* directory;
  const char* entry;
  const char* result;
};

TEST(FileChooser, NormalDirectory) {
  const DirectoryCase cases[] = {
      {"C:\\DIBUJOS\\", "..\\", "C:\\"},   {"C:\\", "..\\", "C:\\"},
      {"C:\\A\\B\\", "..\\", "C:\\A\\"},   {"C:\\A\\", "sub\\", "C:\\A\\SUB\\"},
      {"C:\\A\\", ".\\", "C:\\A\\"},       {"C:\\A\\", "", "C:\\A\\"},
      {"C:\\A\\", "..\\..\\..\\", "C:\\"},
  };
  for (const DirectoryCase& c : cases) {
    EXPECT_EQ(dialogs::NormalDirectory(c.directory, c.entry), c.result)
        << c.directory << " + " << c.entry;
  }
}

struct ChooseCase {
  const char* what;
  Script clicks;
  std::optional<std::string> result;  // none: cancelled
};

// Through the dialog itself, in the folder C:\DIBUJOS\ .
TEST(FileChooser, ChoosesWhatExistsAsItIsNamed) {
  // Far longer than the eight letters and three of a DOS name, so a cut anywhere would show in the
  // result.
  const std::string long_name = "UN_NOMBRE_MUY_LARGO_DE_FICHERO.PCX";
  const ChooseCase cases[] = {
      {"a file clicked, then SI",
       Script().Click(kFilesX, kFirstRowY).Click(kChooserYesX, kChooserYesY),
       "C:\\DIBUJOS\\CASA.PCX"},
      {"a long name is chosen whole",
       Script().Click(kFilesX, kFirstRowY + 10).Click(kChooserYesX, kChooserYesY),
       "C:\\DIBUJOS\\" + long_name},
      {"a typed name is looked for as typed",
       Script()
           .Click(kChooserNameX, kChooserNameY)
           .Keys("\x7f"
                 "casa\r")
           .Hold(kChooserYesX, kChooserYesY, 0, 3)
           .Click(kChooserYesX, kChooserYesY),
       "C:\\DIBUJOS\\casa"},
      {"a pattern is never accepted",
       Script().Click(kChooserYesX, kChooserYesY).Click(kChooserCancelX, kChooserCancelY),
       std::nullopt},
      {"the parent entry, then a file there",
       Script()
           .Click(kDirectoriesX, kFirstRowY + 30)
           .Click(kFilesX, kFirstRowY)
           .Click(kChooserYesX, kChooserYesY),
       "C:\\RAIZ.PCX"},
      {"a drive entry goes to its root",
       Script()
           .Click(kDirectoriesX, kFirstRowY + 10)
           .Click(kFilesX, kFirstRowY)
           .Click(kChooserYesX, kChooserYesY),
       "C:\\RAIZ.PCX"},
  };
  for (const ChooseCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::DosSetup setup;
    // Must be set before the setup is moved into FilesRun; the folder itself is made just after,
    // before the program starts.
    setup.current_directory = "DIBUJOS";
    FilesRun run(std::move(setup));
    std::filesystem::create_directory(run.folder() / "DIBUJOS");
    Touch(run.folder() / "DIBUJOS" / "CASA.PCX");
    // Without an extension, so the typed name matches a file as it stands and the result keeps the
    // small letters typed.
    Touch(run.folder() / "DIBUJOS" / "CASA");
    Touch(run.folder() / "DIBUJOS" / long_name);
    Touch(run.folder() / "RAIZ.PCX");
    // FilesRun puts iconos.pic in the root only, while the current directory here is DIBUJOS.
    std::filesystem::copy_file(run.folder() / "iconos.pic",
                               run.folder() / "DIBUJOS" / "iconos.pic");
    run.Start(Script().Move(300, 200));
    // No case expects this value, so a dialog still open when the script ends fails the comparison
    // instead of passing for a cancel.
    std::optional<std::string> result = "x";
    WhileScriptLasts(run, c.clicks, [&] { result = dialogs::ChooseFile(run.app()); });
    EXPECT_EQ(result, c.result);
    // A dialog that closed too early would leave steps: had SI accepted the pattern, the click on
    // cancel would remain.
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
    // Walking to the root inside the dialog must not move the DOS current directory.
    EXPECT_EQ(run.app().machine.dos.CurrentDirectory(), "C:\\DIBUJOS\\");
  }
}

}  // namespace
}  // namespace files_testing
