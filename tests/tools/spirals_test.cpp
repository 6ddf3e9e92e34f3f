#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/trackers/tracker_set.h"
#include "tests/tools/stroke_fixture.h"
#include "tools/spiral_drawing.h"

namespace {

using namespace stroke_fixture;
using graphics::Point;
using tools::SpiralCurve;
using tools::SpiralFigure;

int Distance(Point a, Point b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// R = 75, r = 50, d = 30: k = 0.5, so the curve closes at t = 4 pi.
TEST(SpiralCurve, DefaultsStartRightOfTheCentreAndCloseAfterAbout251Steps) {
  const SpiralFigure figure{.x1 = 300, .y1 = 150};
  SpiralCurve curve(figure);
  const Point start = curve.Start();
  EXPECT_EQ(start, (Point{355, 150}));
  for (int step = 1; step <= 251; ++step) {
    const Point p = curve.Next();
    if (step >= 5 && step <= 246) {
      ASSERT_GT(Distance(p, start), 1) << "closed early, at step " << step;
    }
    if (step == 251) {
      EXPECT_LE(Distance(p, start), 1);
    }
  }
  // And it retraces itself.
  for (int step = 252; step <= 502; ++step) curve.Next();
  EXPECT_LE(Distance(curve.Next(), curve.Start()), 2);
}

TEST(SpiralCurve, FiguresWhereTheFormulaDegenerates) {
  // Equal radii: the pen stays on one point.
  SpiralCurve equal({.x1 = 200, .y1 = 100, .fixed_radius = 60, .rolling_radius = 60, .pen = 25});
  EXPECT_EQ(equal.Start(), (Point{225, 100}));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(equal.Next(), (Point{225, 100}));
  // A rolling circle of radius 0 rolls as one of radius 1: finite points.
  SpiralCurve point({.x1 = 200, .y1 = 100, .fixed_radius = 60, .rolling_radius = 0, .pen = 25});
  for (int i = 0; i < 1000; ++i) {
    const Point p = point.Next();
    ASSERT_LE(Distance(p, {200, 100}), 59 + 25 + 1);
  }
  // r larger than R: negative D and k, the same formulas.
  SpiralCurve outside({.x1 = 200, .y1 = 100, .fixed_radius = 30, .rolling_radius = 60, .pen = 10});
  EXPECT_EQ(outside.Start(), (Point{180, 100}));
}

// The angle is a double: in a float the steps of 0.05 would be rounded
// from t = 2^16 on and stop altogether near 2^20, the pen standing still.
TEST(SpiralCurve, TheAngleKeepsGrowingByItsStep) {
  SpiralCurve curve({.x1 = 300, .y1 = 150});
  for (int i = 0; i < 1'400'000; ++i) curve.Next();
  const double before = curve.Angle();
  EXPECT_GT(before, 1 << 16);
  curve.Next();
  EXPECT_NEAR(curve.Angle() - before, 0.05, 1e-9);
}

constexpr int kCentreX = 200, kCentreY = 150;

// The spirals tool with its diagram placed at the centre.
Script SpiralAt(int x, int y) {
  return Script().Click(kEspiralesX, kPanelY).Click(x, y);
}

// The handle of each mode with the default parameters.
Point HandleOf(int mode, int x1 = kCentreX, int y1 = kCentreY) {
  switch (mode) {
    case 2:
      return {x1 + 75, y1};
    case 3:
      return {x1 + 50 + 50, y1};
    case 4:
      return {x1 + 50 + 30, y1};
    default:
      return {x1, y1};
  }
}

// Left clicks cycle the modes 2, 3, 4, 1 and put the pointer on each
// handle; each click is made where the pointer was put.
TEST(Spirals, LeftClicksCycleTheModesAndMoveThePointerToEachHandle) {
  for (int clicks = 1; clicks <= 4; ++clicks) {
    Script script = SpiralAt(kCentreX, kCentreY);
    Point at{kCentreX, kCentreY};
    for (int i = 1; i < clicks; ++i) {
      script.Click(at.x, at.y);
      at = HandleOf(i % 4 + 1);
    }
    // The last press lasts two readings, and the script ends in it.
    Session session(script.Hold(at.x, at.y, kLeftButton, 2));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    const trackers::SpiralTracker& t = s.trackers->Spiral();
    const int mode = clicks % 4 + 1;
    EXPECT_EQ(t.mode, mode) << clicks << " clicks";
    EXPECT_EQ((Point{s.pointer_x, s.pointer_y}), HandleOf(mode)) << clicks << " clicks";
    EXPECT_EQ(t.x2, 75);
    EXPECT_EQ(t.y2, 50);
    EXPECT_EQ(t.d, 30);
    EXPECT_TRUE(t.visible);
  }
  // Back at mode 1 the whole diagram follows the pointer.
  Script script = SpiralAt(kCentreX, kCentreY);
  for (int mode = 1; mode <= 4; ++mode) {
    const Point at = HandleOf(mode);
    script.Click(at.x, at.y);
  }
  Session session(script.Move(240, 120).Move(250, 130));
  ASSERT_TRUE(session.Run());
  const trackers::SpiralTracker& t = session.app().state.trackers->Spiral();
  EXPECT_EQ(t.mode, 1);
  EXPECT_EQ((Point{t.x1, t.y1}), (Point{250, 130}));
  EXPECT_EQ(t.x2, 75);
  EXPECT_EQ(session.Pixel(250 + 75, 130), 7);
}

// A right click draws until a press; that press is not taken as a new click.
TEST(Spirals, DrawsUntilAPressThatIsNotANewClick) {
  Session session(SpiralAt(kCentreX, kCentreY)
                      .Click(kCentreX, kCentreY, kRightButton)
                      .Hold(kCentreX, kCentreY, 0, 400)
                      .Hold(kCentreX, kCentreY, kLeftButton, 5)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  const app::AppState& s = session.app().state;
  EXPECT_EQ(s.drag_state, trackers::kDragIdle);
  EXPECT_FALSE(s.trackers->Spiral().visible);
  // The curve is drawn from its start; its last end pixel keeps its colour.
  EXPECT_EQ(session.Pixel(kCentreX + 55, kCentreY), 15);
  // The curve so far, paced: about four steps in 16 ms.
  int matching_steps = 0;
  for (int steps = 80; steps <= 120 && matching_steps == 0; ++steps) {
    ReferenceCanvas reference;
    reference.g.setcolor(15);
    SpiralCurve curve({.x1 = kCentreX, .y1 = kCentreY});
    reference.g.moveto(curve.Start().x, curve.Start().y);
    tools::DrawSpiralSteps(reference.g, curve, steps);
    if (CanvasPixels(session) == reference.CanvasPixels()) matching_steps = steps;
  }
  EXPECT_NE(matching_steps, 0) << "not the curve's first 80 to 120 steps";
}

// Equal radii keep the pen on one point and a rolling circle of radius 0 is
// drawn as one of radius 1: the program goes on answering either way.
TEST(Spirals, DegenerateFiguresStillStopOnAPress) {
  struct Case {
    const char* what;
    int mode;  // the parameter set by moving the pointer
    Point to;
    bool draws;
  };
  const Case cases[] = {
      {"R = r", 2, {kCentreX + 50, kCentreY}, false},
      {"r = 0", 3, {kCentreX + 50, kCentreY}, true},
  };
  for (const Case& c : cases) {
    Script script = SpiralAt(kCentreX, kCentreY);
    for (int mode = 1; mode < c.mode; ++mode) {
      const Point at = HandleOf(mode);
      script.Click(at.x, at.y);
    }
    const Point handle = HandleOf(c.mode);
    Session session(script.Move(handle.x, handle.y)
                        .Move(c.to.x, c.to.y)
                        .Click(c.to.x, c.to.y, kRightButton)
                        .Hold(c.to.x, c.to.y, 0, 400)
                        .Click(c.to.x, c.to.y)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle) << c.what;
    int painted = 0;
    for (int p : CanvasPixels(session)) painted += p != 0;
    EXPECT_EQ(painted > 0, c.draws) << c.what;
  }
}

// A handle right of column 639 puts the pointer at the edge; the parameter
// is not shrunk to the edge by the next press there.
TEST(Spirals, AHandleBeyondTheEdgeKeepsItsParameter) {
  const Point edge{639, 150};
  Session next(SpiralAt(600, 150)
                   .Hold(600, 150, kLeftButton, 2)
                   .Move(edge.x, edge.y)
                   .Click(edge.x, edge.y)
                   .Move(kRestX, kRestY));
  ASSERT_TRUE(next.Run());
  const trackers::SpiralTracker& t = next.app().state.trackers->Spiral();
  EXPECT_EQ(t.mode, 3);
  EXPECT_EQ(t.x2, 75);
  EXPECT_EQ(t.y2, 50);

  Session draw(SpiralAt(600, 150)
                   .Hold(600, 150, kLeftButton, 2)
                   .Move(edge.x, edge.y)
                   .Click(edge.x, edge.y, kRightButton)
                   .Hold(edge.x, edge.y, 0, 100)
                   .Click(edge.x, edge.y)
                   .Move(kRestX, kRestY));
  ASSERT_TRUE(draw.Run());
  EXPECT_EQ(draw.app().state.trackers->Spiral().x2, 75);
  EXPECT_EQ(draw.app().state.drag_state, trackers::kDragIdle);
}

}  // namespace

namespace {

// Closing the window while the spiral is drawn ends the drawing, and the
// main loop's exit flow takes the request.
TEST(Spirals, ACloseRequestEndsTheDrawing) {
  Session session(SpiralAt(kCentreX, kCentreY)
                      .Click(kCentreX, kCentreY, kRightButton)
                      .Hold(kCentreX, kCentreY, 0, 50)
                      .Close()
                      .Hold(kCentreX, kCentreY, 0, 50));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle);
  EXPECT_FALSE(session.machine().machine().display.CloseRequested());
}

// Diagrams on the canvas window's edges, both buttons, the middle button, a
// panel click or a scroll while the diagram is placed: nothing reaches the
// panel, and once drawn no diagram is left in XOR.
TEST(Spirals, BadInputStaysInTheCanvasAndLeavesNoOutline) {
  const Script stop = Script().Hold(320, 150, 0, 400).Click(320, 150);
  const Script inputs[] = {
      Script().Click(0, 0).Click(75, 0).Click(639, 299, kRightButton),
      Script().Click(639, 299).Click(639, 299).Click(639, 299, kRightButton),
      Script().Click(0, 299).Click(0, 299, kLeftButton | kRightButton).Click(0, 150, kRightButton),
      Script().Click(320, 150).Click(320, 150, kMiddleButton),
      Script().Click(320, 150).Click(320, 300).Click(320, 305).Click(320, 150, kRightButton),
      Script()
          .Click(320, 20)
          .Click(panel::kScrollDown.x, panel::kScrollDown.y)
          .Click(320, 150)
          .Click(panel::kScrollUp.x, panel::kScrollUp.y)
          .Click(320, 150, kRightButton),
  };
  Session plain(Script().Click(kEspiralesX, kPanelY).Move(kRestX, kRestY));
  ASSERT_TRUE(plain.Run());
  const std::vector<int> panel = PanelPixels(plain);
  int n = 0;
  for (const Script& input : inputs) {
    Script script = Script().Click(kEspiralesX, kPanelY);
    Then(script, input);
    Then(script, stop);
    Session session(script.Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.drag_state, trackers::kDragIdle) << "input " << n;
    EXPECT_FALSE(s.trackers->Spiral().visible) << "input " << n;
    EXPECT_EQ(FirstDifference(PanelPixels(session), panel, 300), "") << "input " << n;
    int painted = 0;
    for (int p : CanvasPixels(session)) {
      ASSERT_TRUE(p == 0 || p == 15) << "input " << n << ": XOR left, colour " << p;
      painted += p == 15;
    }
    EXPECT_GT(painted, 0) << "input " << n;
    ++n;
  }
}

}  // namespace
