#include <gtest/gtest.h>

#include "app/trackers/tracker_set.h"
#include "tests/support/scenario.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
using trackers::TrackerKind;

constexpr int kRestX = 600, kRestY = 460;
// The options dialog: icon j of row r, and its "  SI".
int IconX(int j) {
  return 191 + 20 * j + 5;
}
int IconY(int r) {
  return 261 + 20 * r + 5;
}
constexpr int kOptionsSiX = 285, kOptionsSiY = 370;

TEST(ToolSelection, EachButtonChoosesItsToolLabelAndTracker) {
  struct Case {
    const char* label;
    int x, y;
    int tool;
    TrackerKind tracker;
  };
  // Pencil and fill keep the tracker chosen before; the circles' goes first.
  const Case cases[] = {
      {"CUADROS", 80, 415, 0, TrackerKind::Rect},
      {"LAPIZ", 20, 415, 1, TrackerKind::Circle},
      {"LUPA", 20, 445, 2, TrackerKind::Rect},
      {"LINEAS", 50, 415, 3, TrackerKind::Line},
      {"CIRCULOS", 110, 415, 4, TrackerKind::Circle},
      {"RELLENO", 50, 445, 5, TrackerKind::Circle},
      {"RECORTES", 80, 445, 6, TrackerKind::RectCopy},
      {"TEXTOS", 170, 445, 7, TrackerKind::Rect},
      {"EFECTOS", 110, 445, 8, TrackerKind::Rect},
      {"POLIGONOS", 140, 415, 9, TrackerKind::Polygon},
      {"ESPIRALES", 170, 415, 10, TrackerKind::Spiral},
      {"GRISES", 140, 445, 15, TrackerKind::Rect},
  };
  for (const Case& c : cases) {
    Session session(Script().Click(110, 415).Click(c.x, c.y).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.tool_label, c.label);
    EXPECT_EQ(s.tool_number, c.tool) << c.label;
    EXPECT_EQ(s.trackers->CurrentKind(), c.tracker) << c.label;
    EXPECT_EQ(s.drag_state, trackers::kDragIdle) << c.label;
  }
}

TEST(ToolSelection, RightClicksSetOptionsAndTrackers) {
  struct Case {
    const char* what;
    int x, y;
    int icon_row, icon;
    int tool;
    TrackerKind tracker;
  };
  const Case cases[] = {
      {"CIRCULOS, fourth icon", 110, 415, 0, 3, 4, TrackerKind::Ellipse},
      {"CIRCULOS, second icon", 110, 415, 0, 1, 4, TrackerKind::Ellipse},
      {"CIRCULOS, third icon", 110, 415, 0, 2, 4, TrackerKind::Circle},
      {"RECORTES, mode 2", 80, 445, 0, 2, 11, TrackerKind::TwoRect},
      {"RECORTES, mode 1", 80, 445, 0, 1, 6, TrackerKind::RectCopy},
      {"EFECTOS, option 2", 110, 445, 0, 2, 8, TrackerKind::Square},
      {"EFECTOS, option 3", 110, 445, 0, 3, 8, TrackerKind::Rect},
      {"CUADROS, square shape", 80, 415, 1, 1, 0, TrackerKind::Square},
  };
  for (const Case& c : cases) {
    Session session(Script()
                        .Click(c.x, c.y, kRightButton)
                        .Click(IconX(c.icon), IconY(c.icon_row))
                        .Click(kOptionsSiX, kOptionsSiY)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.tool_number, c.tool) << c.what;
    EXPECT_EQ(s.trackers->CurrentKind(), c.tracker) << c.what;
  }
}

TEST(ToolSelection, CircleOptionSplitsIntoTwoFlags) {
  Session session(Script()
                      .Click(110, 415, kRightButton)
                      .Click(IconX(3), IconY(0))
                      .Click(kOptionsSiX, kOptionsSiY)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.app().state.options.ellipse_flag, 1);
  EXPECT_EQ(session.app().state.options.filled_flag, 1);
}

// LINEAS has no options: a right click draws what a left click draws.
TEST(ToolSelection, RightClickOnLineasOpensNoDialog) {
  Session left(Script().Click(50, 415).Move(kRestX, kRestY));
  Session right(Script().Click(50, 415, kRightButton).Move(kRestX, kRestY));
  ASSERT_TRUE(left.Run());
  ASSERT_TRUE(right.Run());
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::equal(left.machine().vga.PlaneData(k),
                           left.machine().vga.PlaneData(k) + platform::kPlaneBytes,
                           right.machine().vga.PlaneData(k)));
  }
  EXPECT_EQ(right.app().state.tool_number, 3);
}

// The dialog's grid: the gap column and row do nothing, the icon's own
// columns choose it, and nothing past a row's last icon or below the last
// row counts.
TEST(OptionsDialog, PressesChooseOnlyOnIcons) {
  struct Case {
    const char* what;
    int x, y;
    int fill, shape;
  };
  const Case cases[] = {
      {"gap column", 190, 266, 0, 0},
      {"first column of icon 0", 191, 266, 0, 0},
      {"last column of icon 0", 209, 266, 0, 0},
      {"x = 210", 210, 266, 1, 0},
      {"gap row", 250, 260, 0, 0},
      {"last icon of row 0", 321, 266, 6, 0},
      {"right of row 0", 331, 266, 0, 0},
      {"row 1, icon 1", 215, 286, 0, 1},
      {"right of row 1", 235, 286, 0, 0},
      {"below the last row", 215, 300, 0, 0},
  };
  for (const Case& c : cases) {
    Session session(Script()
                        .Click(80, 415, kRightButton)
                        .Click(c.x, c.y)
                        .Click(kOptionsSiX, kOptionsSiY)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.options.box_fill_option, c.fill) << c.what;
    EXPECT_EQ(session.app().state.options.box_shape_option, c.shape) << c.what;
  }
}

// "  SI" lies over the pattern strip: the press that closes the dialog,
// held a moment, must not also choose a pattern.
TEST(OptionsDialog, TheClosingPressDoesNotReachThePanel) {
  Session session(Script()
                      .Click(80, 415, kRightButton)
                      .Hold(300, 378, platform::kLeftButton, 3)
                      .Move(300, 378)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.app().state.fill_pattern, 1);
  EXPECT_EQ(session.app().state.tool_number, 0);
}

TEST(OptionsDialog, ClosingRestoresTheScreen) {
  Session plain(Script().Click(80, 415).Move(kRestX, kRestY));
  Session dialog(
      Script().Click(80, 415, kRightButton).Click(kOptionsSiX, kOptionsSiY).Move(kRestX, kRestY));
  ASSERT_TRUE(plain.Run());
  ASSERT_TRUE(dialog.Run());
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::equal(plain.machine().vga.PlaneData(k),
                           plain.machine().vga.PlaneData(k) + platform::kPlaneBytes,
                           dialog.machine().vga.PlaneData(k)))
        << "plane " << k;
  }
}

// The print options: size and orientation give the print scale, which sets
// the readout's centimetres per pixel.
TEST(PrintButton, RightClickSetsPrintOptionsAndReadoutFactors) {
  Session session(Script()
                      .Click(80, 375, kRightButton)
                      .Click(IconX(1), IconY(0))
                      .Click(IconX(1), IconY(2))
                      .Click(IconX(1), IconY(3))
                      .Click(kOptionsSiX, kOptionsSiY)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  const app::AppState& s = session.app().state;
  EXPECT_EQ(s.options.print_area_option, 1);
  EXPECT_EQ(s.options.print_polarity, 0);
  EXPECT_EQ(s.options.print_scale, 3);
  EXPECT_DOUBLE_EQ(s.x_factor, 0.0175);
  EXPECT_DOUBLE_EQ(s.y_factor, 0.021);
}

}  // namespace
