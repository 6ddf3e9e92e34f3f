#include <gtest/gtest.h>

#include <algorithm>

#include "app/trackers/tracker_set.h"
#include "tests/tools/stroke_fixture.h"

namespace {

using namespace stroke_fixture;

// The lines tool chosen, with a line thickness and a foreground colour.
Script LinesWith(int thickness, int colour) {
  return Script()
      .Click(kLineasX, kPanelY)
      .Click(thickness == 3 ? kThickX : kThinX, kThicknessY)
      .Click(PaletteX(colour), kPaletteY);
}

int CountOf(const std::vector<int>& pixels, int colour) {
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// A press held still draws the start pixel once and nothing more; a drag
// with the button held leaves a connected chain.
TEST(Lines, HeldPressDrawsOnePixelAndADragAChain) {
  Session held(LinesWith(1, 12).Hold(100, 100, kLeftButton, 50).Click(100, 100, kRightButton));
  ASSERT_TRUE(held.Run());
  const std::vector<int> canvas = CanvasPixels(held);
  EXPECT_EQ(CountOf(canvas, 12), 1);
  EXPECT_EQ(CountOf(canvas, 0), 640 * 300 - 1);
  EXPECT_EQ(held.Pixel(100, 100), 12);

  Script drag = LinesWith(1, 12);
  for (int x = 100; x <= 160; x += 6) drag.Hold(x, 100 + (x - 100) / 3, kLeftButton, 1);
  Session dragged(drag.Click(160, 120, kRightButton).Move(kRestX, kRestY));
  ASSERT_TRUE(dragged.Run());
  ReferenceCanvas reference;
  reference.g.setcolor(12);
  for (int x = 100; x < 160; x += 6) {
    reference.g.line(x, 100 + (x - 100) / 3, x + 6, 100 + (x + 6 - 100) / 3);
  }
  EXPECT_EQ(FirstDifference(CanvasPixels(dragged), reference.CanvasPixels(), 0), "");
}

// Click at A, click at B, right click elsewhere: the segment A-B and nothing
// else, in either thickness; the right click draws nothing.
TEST(Lines, TwoClicksAndARightClickDrawExactlyOneSegment) {
  struct Case {
    const char* what;
    int thickness;
    int ax, ay, bx, by;
  };
  const Case cases[] = {
      {"thin, falling", 1, 40, 30, 200, 130},
      {"thin, steep", 1, 300, 20, 310, 280},
      {"thick, shallow", 3, 50, 200, 400, 180},
      {"thick, vertical", 3, 500, 40, 500, 120},
  };
  for (const Case& c : cases) {
    Session session(LinesWith(c.thickness, 10)
                        .Click(c.ax, c.ay)
                        .Move((c.ax + c.bx) / 2, (c.ay + c.by) / 2)
                        .Click(c.bx, c.by)
                        .Move(600, 250)
                        .Click(600, 250, kRightButton)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle) << c.what;
    ReferenceCanvas reference;
    reference.g.setcolor(10);
    reference.g.setlinestyle(graphics::kSolidLine, 0, c.thickness);
    reference.g.line(c.ax, c.ay, c.bx, c.by);
    EXPECT_EQ(FirstDifference(CanvasPixels(session), reference.CanvasPixels(), 0), "") << c.what;
  }
}

// Undo takes the start pixel away and ends the chain; a press held at the
// same place paints it again.
TEST(Lines, APressAfterUndoPaintsTheLastPointAgain) {
  Session session(LinesWith(1, 12)
                      .Hold(100, 100, kLeftButton, 3)
                      .Move(100, 100)
                      .Click(panel::kUndo.x, panel::kUndo.y)
                      .Move(100, 100)
                      .Hold(100, 100, kLeftButton, 3)
                      .Click(100, 100, kRightButton));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.Pixel(100, 100), 12);
}

TEST(Lines, RightClickWithoutAChainDoesNothing) {
  Session session(LinesWith(1, 10).Click(100, 100, kRightButton).Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle);
  EXPECT_EQ(CountOf(CanvasPixels(session), 0), 640 * 300);
}

// Clicks on every edge of the canvas window and beyond it, both buttons,
// the middle button, a panel click and a scroll in the middle of a chain:
// nothing reaches the panel, and once the chain ends no rubber band is left.
TEST(Lines, BadInputStaysInTheCanvasAndLeavesNoOutline) {
  const Script inputs[] = {
      Script().Click(0, 0).Click(639, 0).Click(639, 299).Click(0, 299).Click(320, 150,
                                                                             kRightButton),
      Script().Click(320, 299).Click(320, 300).Click(320, 305).Click(0, 150).Click(639, 150,
                                                                                   kRightButton),
      Script()
          .Click(100, 100)
          .Click(200, 100, kLeftButton | kRightButton)
          .Click(250, 150, kRightButton),
      Script().Click(100, 100).Click(200, 120, kMiddleButton).Click(300, 140),
      Script()
          .Click(100, 100)
          .Move(150, 150)
          .Click(PaletteX(3), kPaletteY)
          .Click(200, 200)
          .Click(250, 250, kRightButton),
      Script()
          .Click(100, 100)
          .Move(150, 150)
          .Click(panel::kScrollDown.x, panel::kScrollDown.y)
          .Click(200, 200)
          .Click(panel::kScrollUp.x, panel::kScrollUp.y)
          .Click(250, 250, kRightButton),
  };
  Session plain(LinesWith(3, 9).Move(kRestX, kRestY));
  ASSERT_TRUE(plain.Run());
  const std::vector<int> panel = PanelPixels(plain);
  int n = 0;
  for (const Script& input : inputs) {
    Script script = LinesWith(3, 9);
    Then(script, input);
    // The panel's own controls are put back as they were, so the panels
    // compare.
    Session session(Then(script, Script().Click(PaletteX(9), kPaletteY)).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(FirstDifference(PanelPixels(session), panel, 300), "") << "input " << n;
    EXPECT_FALSE(s.trackers->Line().visible) << "input " << n;
    for (int p : CanvasPixels(session)) {
      ASSERT_TRUE(p == 0 || p == 9 || p == 3) << "input " << n << ": XOR left, colour " << p;
    }
    ++n;
  }
}

}  // namespace
