// The contact sheet's control panel, drawn by the program's panel code
// with the built iconos.pic.

#include "generators/icons/program_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/panel_layout.h"
#include "generators/icons/sheet_files.h"

namespace {

namespace fs = std::filesystem;
using app::layout::kControlPanel;

assets::IconSheet SheetOfTheSources() {
  std::vector<std::string> sources;
  for (const auto& entry : fs::directory_iterator(ICON_SOURCES_DIR)) {
    if (entry.path().filename() != "name_plate.txt") sources.push_back(entry.path().string());
  }
  std::sort(sources.begin(), sources.end());
  const auto sheet =
      assets::ReadIconSheetSources(std::string(ICON_SOURCES_DIR) + "/name_plate.txt", sources);
  if (!sheet.ok()) {
    ADD_FAILURE() << sheet.error();
    return {};
  }
  return sheet.value();
}

// The first pixel where the picture differs from the panel at (x, y) of
// the screen, or "" when none does.
std::string Difference(const assets::Picture& panel, const assets::Picture& picture, int x, int y) {
  for (int j = 0; j < picture.height; ++j) {
    for (int i = 0; i < picture.width; ++i) {
      const int got = panel.At(x + i - kControlPanel.x1, y + j - kControlPanel.y1);
      if (got != picture.At(i, j)) {
        return "pixel (" + std::to_string(i) + ", " + std::to_string(j) + ") is " +
               std::to_string(got) + ", not " + std::to_string(picture.At(i, j));
      }
    }
  }
  return "";
}

// Catches a panel read from the wrong screen rows, or drawn without the
// file's pictures in their buttons and on the name plate.
TEST(ProgramPanelTest, ShowsTheSheetsPicturesWhereThePanelPlacesThem) {
  const assets::Result<assets::Picture> panel = assets::DrawProgramPanel(ICONOS_PIC_DIR);
  ASSERT_TRUE(panel.ok()) << panel.error();
  EXPECT_EQ(panel.value().width, kControlPanel.x2 - kControlPanel.x1 + 1);
  EXPECT_EQ(panel.value().height, kControlPanel.y2 - kControlPanel.y1 + 1);
  const assets::IconSheet sheet = SheetOfTheSources();
  ASSERT_FALSE(sheet.tools.empty());
  EXPECT_EQ(Difference(panel.value(), sheet.name_plate, app::layout::kNamePlateX,
                       app::layout::kNamePlateY),
            "");
  for (const auto& place : app::layout::kIconButtons) {
    EXPECT_EQ(
        Difference(panel.value(), sheet.tools[place.icon - 1].picture, place.x + 1, place.y + 1),
        "")
        << "tool icon " << place.icon;
  }
}

// Catches a contact sheet made with a panel of empty buttons when the
// sheet is missing.
TEST(ProgramPanelTest, MissingSheetFailsWithTheLoadersReport) {
  std::string pattern = (fs::temp_directory_path() / "no-iconos-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const assets::Result<assets::Picture> panel = assets::DrawProgramPanel(pattern);
  fs::remove_all(pattern);
  ASSERT_FALSE(panel.ok());
  EXPECT_NE(panel.error().find("iconos.pic"), std::string::npos) << panel.error();
}

}  // namespace
