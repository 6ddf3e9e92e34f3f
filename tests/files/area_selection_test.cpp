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
  const widgets::Region area = dialogs::WidenToCells({96, 48, 15, 23});
  EXPECT_EQ((std::array<int, 4>{area.x1, area.y1, area.x2, area.y2}),
            (std::array<int, 4>{8, 16, 103, 55}));
}

// A right click before any corner cancels: no file, the screen as before.
TEST(AreaSelection, RightClickBeforeACornerCancels) {
  FilesRun run;
  run.Start(Script().Move(300, 200));
  run.More(NameAndSave("nada").Click(kNoX, kAnswerY).Move(50, 50).Click(50, 50, 2).Move(300, 200));
  EXPECT_FALSE(std::filesystem::exists(run.folder() / "NADA.PCX"));
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
}

// Loading a smaller picture places it with the pointer shown and hidden
// again; the pointer must be shown once the picture is in, placed or not:
// a placed picture once left it hidden, the driver's counter one too low.
TEST(AreaSelection, LoadingASmallerPictureLeavesThePointerShown) {
  struct Case {
    const char* what;
    Script load;
    int colour;  // of picture pixel (100, 41) afterwards
  };
  const Case cases[] = {
      {"placed",
       LoadTyped("peque.pcx").Click(kNoX, kAnswerY).Move(99, 45).Click(99, 45).Click(99, 45), 1},
      {"cancelled", LoadTyped("peque.pcx").Click(kNoX, kAnswerY).Move(99, 45).Click(99, 45, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    WriteBytes(run.folder() / "PEQUE.PCX", MakePictureFile(320, 200));
    run.Start(Script().Move(300, 200));
    run.More(Script(c.load).Move(300, 201));
    EXPECT_EQ(run.PicturePixel(100, 41), c.colour);
    EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  }
}

}  // namespace
}  // namespace files_testing
