/*
 * Drives the tool panel, the options dialog and the print button with scripted clicks, then checks
 * the app's state or the four screen planes once the run is over. Scripts that open a dialog keep
 * one order: right click on the button, icons if a choice is wanted, the "  SI" that closes it,
 * then a move to the rest point. Table cases build a new Session each, so no choice carries over
 * from one case to the next.
 */
#include <gtest/gtest.h>

#include "app/trackers/tracker_set.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tools/boxes.h"
#include "tools/circles.h"
#include "tools/tools.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::ScreenPoint;
using testing_support::Session;
using trackers::TrackerKind;
namespace panel = testing_support::panel;

// Scripts here end with the pointer at this point, so two screens being compared have it in the
// same place.
constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
// The options dialog: icon j of row r, and its "  SI".
int IconX(int j) {
  // Columns line up from row to row, so the x taken in row 0 serves the lower rows too.
  return testing_support::options::Icon(j, 0).x;
}
int IconY(int r) {
  return testing_support::options::Icon(0, r).y;
}
constexpr int kOptionsSiX = testing_support::options::kSi.x;
constexpr int kOptionsSiY = testing_support::options::kSi.y;

TEST(ToolSelection, EachButtonChoosesItsToolLabelAndTracker) {
  struct Case {
    const char* label;
    ScreenPoint button;
    // The number is not the row's place in the table: GRISES comes twelfth and is 15.
    int tool;
    TrackerKind tracker;
  };
  // Pencil and fill keep the tracker chosen before; the circles' goes first.
  const Case cases[] = {
      {"CUADROS", panel::kCuadros, 0, TrackerKind::Rect},
      {"LAPIZ", panel::kLapiz, 1, TrackerKind::Circle},
      {"LUPA", panel::kLupa, 2, TrackerKind::Rect},
      {"LINEAS", panel::kLineas, 3, TrackerKind::Line},
      {"CIRCULOS", panel::kCirculos, 4, TrackerKind::Circle},
      {"RELLENO", panel::kRelleno, 5, TrackerKind::Circle},
      {"RECORTES", panel::kRecortes, 6, TrackerKind::RectCopy},
      {"TEXTOS", panel::kTextos, 7, TrackerKind::Rect},
      {"EFECTOS", panel::kEfectos, 8, TrackerKind::Rect},
      {"POLIGONOS", panel::kPoligonos, 9, TrackerKind::Polygon},
      {"ESPIRALES", panel::kEspirales, 10, TrackerKind::Spiral},
      {"GRISES", panel::kGrises, 15, TrackerKind::Rect},
  };
  for (const Case& c : cases) {
    // The first click leaves Circle in place, so a tool that sets a tracker of its own has to
    // replace it. In the CIRCULOS case the same button is pressed twice and must end as after one
    // press.
    Session session(Script()
                        .Click(panel::kCirculos.x, panel::kCirculos.y)
                        .Click(c.button.x, c.button.y)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.tool_label, c.label);
    EXPECT_EQ(s.tool_number, c.tool) << c.label;
    EXPECT_EQ(s.trackers->CurrentKind(), c.tracker) << c.label;
    // Choosing a tool must not leave a drag begun, whichever tracker is current.
    EXPECT_EQ(s.drag_state, trackers::kDragIdle) << c.label;
  }
}

TEST(ToolSelection, RightClicksSetOptionsAndTrackers) {
  struct Case {
    const char* what;
    ScreenPoint button;
    // Both count from 0: the "fourth icon" is row 0, icon 3.
    int icon_row, icon;
    int tool;
    TrackerKind tracker;
  };
  // One button can lead to two tool numbers: RECORTES gives 11 with icon 2 and 6 with icon 1.
  // EFECTOS stays 8 and only its tracker changes, Square for icon 2 and Rect for icon 3.
  const Case cases[] = {
      {"CIRCULOS, fourth icon", panel::kCirculos, 0, 3, 4, TrackerKind::Ellipse},
      {"CIRCULOS, second icon", panel::kCirculos, 0, 1, 4, TrackerKind::Ellipse},
      {"CIRCULOS, third icon", panel::kCirculos, 0, 2, 4, TrackerKind::Circle},
      {"RECORTES, mode 2", panel::kRecortes, 0, 2, 11, TrackerKind::TwoRect},
      {"RECORTES, mode 1", panel::kRecortes, 0, 1, 6, TrackerKind::RectCopy},
      {"EFECTOS, option 2", panel::kEfectos, 0, 2, 8, TrackerKind::Square},
      {"EFECTOS, option 3", panel::kEfectos, 0, 3, 8, TrackerKind::Rect},
      {"CUADROS, square shape", panel::kCuadros, 1, 1, 0, TrackerKind::Square},
  };
  for (const Case& c : cases) {
    Session session(Script()
                        .Click(c.button.x, c.button.y, kRightButton)
                        .Click(IconX(c.icon), IconY(c.icon_row))
                        .Click(kOptionsSiX, kOptionsSiY)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.tool_number, c.tool) << c.what;
    EXPECT_EQ(s.trackers->CurrentKind(), c.tracker) << c.what;
  }
}

// Icon 3 is binary 11, so both flags must be set. The tracker cases above fit the low bit being
// the ellipse: icons 1 and 3 give Ellipse, icon 2 gives Circle.
TEST(ToolSelection, CircleOptionSplitsIntoTwoFlags) {
  Session session(Script()
                      .Click(panel::kCirculos.x, panel::kCirculos.y, kRightButton)
                      .Click(IconX(3), IconY(0))
                      .Click(kOptionsSiX, kOptionsSiY)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  const auto& circles = app::StateOf<tools::CirclesState>(session.app(), tools::kCircles);
  EXPECT_EQ(circles.ellipse_flag, 1);
  EXPECT_EQ(circles.filled_flag, 1);
}

// LINEAS has no options: a right click draws what a left click draws.
TEST(ToolSelection, RightClickOnLineasOpensNoDialog) {
  Session left(Script().Click(panel::kLineas.x, panel::kLineas.y).Move(kRestX, kRestY));
  Session right(
      Script().Click(panel::kLineas.x, panel::kLineas.y, kRightButton).Move(kRestX, kRestY));
  ASSERT_TRUE(left.Run());
  ASSERT_TRUE(right.Run());
  // Each plane holds one bit of every pixel's colour, so the screens are equal only if all four
  // planes match.
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::equal(left.machine().vga.PlaneData(k),
                           left.machine().vga.PlaneData(k) + platform::kPlaneBytes,
                           right.machine().vga.PlaneData(k)));
  }
  // Equal screens would also result if neither click did anything; the tool number shows that the
  // right click did choose LINEAS.
  EXPECT_EQ(right.app().state.tool_number, 3);
}

// The dialog's grid: the gap column and row do nothing, the icon's own
// columns choose it, and nothing past a row's last icon or below the last
// row counts.
TEST(OptionsDialog, PressesChooseOnlyOnIcons) {
  struct Case {
    const char* what;
    // Plain screen coordinates instead of IconX and IconY, because the cases sit on the exact
    // edges of the grid.
    int x, y;
    int fill, shape;
  };
  // The x values fit a step of 20 columns from 190: 209 is still icon 0, 210 counts as icon 1, 321
  // as icon 6, and 331 would be icon 7, which row 0 lacks. Both options start at 0, so 0, 0 is
  // what an ignored press leaves.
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
                        .Click(panel::kCuadros.x, panel::kCuadros.y, kRightButton)
                        .Click(c.x, c.y)
                        .Click(kOptionsSiX, kOptionsSiY)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const auto& boxes = app::StateOf<tools::BoxesState>(session.app(), tools::kBoxes);
    EXPECT_EQ(boxes.box_fill_option, c.fill) << c.what;
    EXPECT_EQ(boxes.box_shape_option, c.shape) << c.what;
  }
}

// "  SI" lies over the pattern strip: the press that closes the dialog,
// held a moment, must not also choose a pattern.
TEST(OptionsDialog, TheClosingPressDoesNotReachThePanel) {
  // The move to the same point keeps the pointer over the strip after the held press, before it
  // leaves for the rest point.
  Session session(Script()
                      .Click(panel::kCuadros.x, panel::kCuadros.y, kRightButton)
                      .Hold(300, 378, platform::kLeftButton, 3)
                      .Move(300, 378)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  // Pattern 1 is the one expected when the strip gets no press.
  EXPECT_EQ(session.app().state.fill_pattern, 1);
  EXPECT_EQ(session.app().state.tool_number, 0);
}

TEST(OptionsDialog, ClosingRestoresTheScreen) {
  // The plain session clicks the same button, since choosing the tool may itself change the
  // screen. The dialog is closed without picking an icon, so both runs end with the same options.
  Session plain(Script().Click(panel::kCuadros.x, panel::kCuadros.y).Move(kRestX, kRestY));
  Session dialog(Script()
                     .Click(panel::kCuadros.x, panel::kCuadros.y, kRightButton)
                     .Click(kOptionsSiX, kOptionsSiY)
                     .Move(kRestX, kRestY));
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
  // Row 1 is left alone, which is why the polarity below is expected to stay 0. Icon 1 in both row
  // 2 and row 3 together makes print scale 3.
  Session session(Script()
                      .Click(panel::kPrint.x, panel::kPrint.y, kRightButton)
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
  // With these factors column 200 reads 200 * 0.0175 = 3.5 cm and row 200 reads 200 * 0.021 = 4.2
  // cm.
  EXPECT_DOUBLE_EQ(s.x_factor, 0.0175);
  EXPECT_DOUBLE_EQ(s.y_factor, 0.021);
}

}  // namespace
