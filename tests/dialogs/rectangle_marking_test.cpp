// The area selection and the placement share one pointer loop; each keeps
// its own first step, its own way back with the right button and its own
// finish.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "app/viewports.h"
#include "dialogs/area_selection.h"
#include "platform/mouse_driver.h"
#include "platform/scripted/script.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
using testing_support::panel::kRest;
using widgets::Region;

// Selects which of the two calls the case loop makes; both are entered in the same prepared state
// and checked by the same expectations.
enum class Interaction { SelectArea, PlaceRectangle };

// One run of an interaction and its expected end. The start region is passed on only for a
// placement, so the area cases leave it as {}.
struct MarkCase {
  const char* what;
  Interaction interaction;
  Region start;  // the placed rectangle's size and start
  Script script;
  std::optional<std::array<int, 4>> marked;  // none: cancelled
};

// Flattens a region to x1, y1, x2, y2, which gtest can compare and print in a failure. No region
// stays no value, so a cancelled interaction can match only a case that expects nullopt.
std::optional<std::array<int, 4>> Corners(const std::optional<Region>& r) {
  if (!r) return std::nullopt;
  return std::array<int, 4>{r->x1, r->y1, r->x2, r->y2};
}

// An interaction takes a script's first two steps before its first pass
// (the wait for the release, then the place moves are measured from), so a
// move meant to be followed comes third.
TEST(RectangleMarking, EachInteractionMarksOrCancelsItsOwnWay) {
  using I = Interaction;
  // Both corners are inclusive, so this is 320 by 200 pixels.
  const Region small{0, 0, 319, 199};
  // At 640 pixels wide it fits the screen only with its left edge at column 0.
  const Region wide{0, 0, 639, 199};
  // Results lie on cells of 8 pixels. A drag from (13, 21) to (100, 50) starts at 8, 16 and runs
  // to the end of the last cell, 103, 55. A placement at (99, 45) starts at 96, 40 and adds its
  // size: 96 + 319 = 415, 40 + 199 = 239. The lowest start for 200 rows is 479 - 199 = 280, which
  // is why the move to y 400 changes nothing. The wide picture stays at row 96 because following x
  // 100 would push it off the right edge.
  const MarkCase cases[] = {
      {"an area dragged down and right",
       I::SelectArea,
       {},
       Script().Move(13, 21).Click(13, 21).Move(100, 50).Click(100, 50).Click(100, 50),
       std::array<int, 4>{8, 16, 103, 55}},
      {"an area dragged up and left takes the same cells",
       I::SelectArea,
       {},
       Script().Move(100, 50).Click(100, 50).Move(13, 21).Click(13, 21).Click(13, 21),
       std::array<int, 4>{8, 16, 103, 55}},
      {"a right click before a corner cancels the area",
       I::SelectArea,
       {},
       Script().Move(50, 50).Click(50, 50, kRightButton),
       std::nullopt},
      {"a right click while dragging starts the area again",
       I::SelectArea,
       {},
       Script()
           .Move(100, 100)
           .Click(100, 100)
           .Move(200, 200)
           .Click(200, 200, kRightButton)
           .Move(20, 20)
           .Click(20, 20)
           .Move(40, 40)
           .Click(40, 40)
           .Click(40, 40),
       std::array<int, 4>{16, 16, 47, 47}},
      {"a right click on a held area lets it follow again",
       I::SelectArea,
       {},
       Script()
           .Move(8, 8)
           .Click(8, 8)
           .Move(30, 30)
           .Click(30, 30)
           .Click(30, 30, kRightButton)
           .Move(50, 50)
           .Click(50, 50)
           .Click(50, 50),
       std::array<int, 4>{8, 8, 55, 55}},
      {"a placement on the cell grid", I::PlaceRectangle, small,
       Script().Move(99, 45).Click(99, 45).Click(99, 45), std::array<int, 4>{96, 40, 415, 239}},
      {"a right click while following cancels the placement", I::PlaceRectangle, small,
       Script().Move(99, 45).Click(99, 45, kRightButton), std::nullopt},
      {"a placement reaches row 479 and no further", I::PlaceRectangle, small,
       Script().Move(1, 1).Move(2, 2).Move(300, 280).Move(300, 400).Click(300, 400).Click(300, 400),
       std::array<int, 4>{296, 280, 615, 479}},
      {"a whole-width picture moves only while x is 0..7", I::PlaceRectangle, wide,
       Script().Move(1, 1).Move(2, 2).Move(5, 100).Move(100, 200).Click(100, 200).Click(100, 200),
       std::array<int, 4>{0, 96, 639, 295}},
      {"a right click on a held placement lets it follow again", I::PlaceRectangle, small,
       Script()
           .Move(16, 16)
           .Click(16, 16)
           .Click(16, 16, kRightButton)
           .Move(40, 40)
           .Click(40, 40)
           .Click(40, 40),
       std::array<int, 4>{40, 40, 359, 239}},
      {"a rectangle that could never fit is not offered", I::PlaceRectangle, Region{0, 0, 640, 10},
       Script(), std::nullopt},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session for each case, so no pointer position or unread step passes from one to the
    // next.
    Session s(Script().Move(kRest.x, kRest.y));
    ASSERT_TRUE(s.Run());
    app::App& app = s.app();
    app.mouse.MouseHide();
    app::SetScreenViewport(app.g);
    // Read after the hide, so the final check asks for the hidden state and not the one the main
    // loop had.
    const int counter = s.machine().VisibilityCounter();
    // Added only once the program is idle, so that the interaction and not the main loop takes
    // these steps.
    s.machine().Append(c.script);
    const std::optional<Region> marked = c.interaction == I::SelectArea
                                             ? dialogs::SelectArea(app)
                                             : dialogs::PlaceRectangle(app, c.start);
    EXPECT_EQ(Corners(marked), c.marked);
    // An interaction that returned too early would leave steps behind.
    EXPECT_EQ(s.machine().StepsLeft(), 0u);
    EXPECT_EQ(s.machine().VisibilityCounter(), counter) << "hidden again, as it was";
  }
}

}  // namespace
