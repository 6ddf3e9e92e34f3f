// The chooser's directory field shortens a deep directory in the middle:
// the drive and the last folders stay in sight, the field keeps the whole
// directory, and what is chosen there is named in full.
#include <gtest/gtest.h>

#include <string>

#include "app/widgets/text_field.h"
#include "tests/dialogs/chooser_run.h"
#include "tests/support/region_text.h"

namespace chooser_testing {
namespace {

// The directory field shows 26 characters.
constexpr std::size_t kShown = 26;

TEST(DirectoryField, ShortenedPathKeepsTheDriveAndTheLastFolders) {
  const struct {
    const char* path;
    std::size_t shown;
    const char* expected;
  } cases[] = {
      {"C:\\DIBUJOS\\", kShown, "C:\\DIBUJOS\\"},
      {"C:\\", kShown, "C:\\"},
      // Exactly as long as the field: shown whole.
      {"C:\\HOME\\ANA\\DIBUJOS\\12345\\", kShown, "C:\\HOME\\ANA\\DIBUJOS\\12345\\"},
      // The last folders first, then the first ones that still fit.
      {"C:\\HOME\\ANA\\PROYECTOS\\GRANDES\\2024\\DIBUJOS\\", kShown,
       "C:\\HOME\\...\\2024\\DIBUJOS\\"},
      {"C:\\HOME\\ANA\\PROYECTOS\\DIBUJOS\\", kShown, "C:\\...\\PROYECTOS\\DIBUJOS\\"},
      // A last folder too long for the field shows its end after "C:\...".
      {"C:\\A\\CARPETA_DE_NOMBRE_LARGUISIMO\\", kShown, "C:\\...E_NOMBRE_LARGUISIMO\\"},
      {"D:\\CARPETA_DE_NOMBRE_LARGUISIMO_Y_MAS\\", kShown, "D:\\...RE_LARGUISIMO_Y_MAS\\"},
      // Not a directory from its drive, or a field too narrow: its end.
      {"DIBUJOS\\DE\\UNA\\CARPETA\\MUY\\HONDA\\", kShown, "\\DE\\UNA\\CARPETA\\MUY\\HONDA\\"},
      {"C:\\DIBUJOS\\", 5, "UJOS\\"},
  };
  for (const auto& c : cases) {
    const std::string shown = widgets::ShortenedPath(c.path, c.shown);
    EXPECT_EQ(shown, c.expected) << c.path;
    EXPECT_LE(shown.size(), c.shown) << c.path;
  }
}

// The field as the chooser shows it, and as a field showing `text` whole
// shows it, drawn in the same place.
std::string FieldPixels(ChooserRun& run) {
  return testing_support::RegionText(run.machine().vga, 300, 190, 221, 21);
}

TEST(DirectoryField, TheChooserShowsADeepDirectoryByItsDriveAndLastFolder) {
  const std::string deep = "HOME/ANA/PROYECTOS/GRANDES/2024/DIBUJOS";
  ChooserRun run(deep);
  run.Touch(deep + "/CASA.PCX");
  run.Start();
  // Open until the script ends: the chooser stays on the screen.
  EXPECT_EQ(run.Choose(Script()), kStillOpen);
  const std::string shown = FieldPixels(run);
  widgets::TextField plain;
  widgets::PlaceTextField(run.app().g, plain, 300, 190, 520, 210, 15,
                          "C:\\HOME\\...\\2024\\DIBUJOS\\");
  EXPECT_EQ(shown, FieldPixels(run));

  // The field still holds the whole directory: a file chosen there is
  // named from the drive through every folder.
  ChooserRun again(deep);
  again.Touch(deep + "/CASA.PCX");
  again.Start();
  EXPECT_EQ(again.Choose(Script().Click(kFilesX, kFirstRowY).Click(kYesX, kYesY)),
            Chose("C:\\HOME\\ANA\\PROYECTOS\\GRANDES\\2024\\DIBUJOS\\CASA.PCX"));
}

}  // namespace
}  // namespace chooser_testing
