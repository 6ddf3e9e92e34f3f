#include "dialogs/area_selection.h"

#include <gtest/gtest.h>

#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

struct AreaCase {
  const char* what;
  int first_x, first_y, second_x, second_y;
};

// Dragged down and right or up and left, the area saved is the whole cells
// it covers: an area dragged the other way was once saved a cell short and
// shifted.
TEST(AreaSelection, SavesTheWholeCellsCoveredEitherWay) {
  const AreaCase cases[] = {
      {"down and right", 13, 21, 100, 50},
      {"up and left", 100, 50, 13, 21},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    run.Start(Script().Move(300, 200).Hold(200, 100, 1, 30).Move(300, 200));
    run.More(NameAndSave("area")
                 .Click(kNoX, kAnswerY)
                 .Move(c.first_x, c.first_y)
                 .Click(c.first_x, c.first_y)
                 .Move(c.second_x, c.second_y)
                 .Click(c.second_x, c.second_y)
                 .Click(c.second_x, c.second_y)
                 .Move(300, 201));
    const auto file = ReadPicture(run.folder() / "AREA.PCX");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header.x_max, 95);
    EXPECT_EQ(file->header.y_max, 39);
    EXPECT_EQ(file->header.bytes_per_line, 12);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 96; ++x) {
        ASSERT_EQ(file->Pixel(x, y), run.PicturePixel(8 + x, 16 + y)) << x << "," << y;
      }
    }
  }
}

TEST(AreaSelection, WidenToCellsOrdersThenWidens) {
  dialogs::Int16 x1 = 96, y1 = 48, x2 = 15, y2 = 23;
  dialogs::WidenToCells(x1, y1, x2, y2);
  EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}), (std::array<int, 4>{8, 16, 103, 55}));
}

// A right click before any corner cancels: no file, the screen as before.
TEST(AreaSelection, RightClickBeforeACornerCancels) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  run.More(NameAndSave("nada").Click(kNoX, kAnswerY).Move(50, 50).Click(50, 50, 2).Move(300, 200));
  EXPECT_FALSE(std::filesystem::exists(run.folder() / "NADA.PCX"));
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
}

}  // namespace
}  // namespace files_testing
