/*
 * Draws circles and ellipses through scripted mouse sessions and checks the pixels that result.
 * Two tests go through DrawShape, which picks the shape in the options dialog, writes the colours
 * straight into the application state and then draws; ExpectPixels compares chosen points. The
 * last test also takes in the box tool and plays each press sequence in two sessions, one with the
 * canvas presses and one without, so that their panels can be compared. In both ways Run comes
 * first, then the change of state, then Continue with the presses that depend on it.
 */
#include "tools/circles.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tools/tools.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace options = testing_support::options;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kCirculosX = panel::kCirculos.x, kCirculosY = panel::kCirculos.y;
// 10 is 0b1010 and 5 is 0b0101: the two share no bit, and both differ from the 0 of an untouched
// canvas.
constexpr int kForeground = 10;
constexpr int kBackground = 5;
constexpr int kCx = 200, kCy = 150;

// CIRCULOS with the option chosen in its dialog (icon k gives option k),
// then one shape from the centre to the pointer at (x, y) and a third click.
std::unique_ptr<Session> DrawShape(int option, int x, int y) {
  auto session =
      std::make_unique<Session>(Script()
                                    .Click(kCirculosX, kCirculosY, kRightButton)
                                    .Click(options::Icon(option, 0).x, options::Icon(option, 0).y)
                                    .Click(options::kSi.x, options::kSi.y)
                                    .Move(kRestX, kRestY));
  // A function that returns a value cannot use ASSERT_TRUE, so a failed run is recorded here and
  // the drawing goes on.
  EXPECT_TRUE(session->Run());
  app::AppState& s = session->app().state;
  s.foreground_colour = kForeground;
  s.background_colour = kBackground;
  session->Continue(
      Script().Click(kCx, kCy).Move(x, y).Click(x, y).Click(5, 5).Move(kRestX, kRestY));
  return session;
}

struct Probe {
  int x, y, colour;
};

void ExpectPixels(const Session& s, std::initializer_list<Probe> probes, const char* what) {
  for (const Probe& p : probes) {
    // EXPECT rather than ASSERT, so one wrong pixel does not hide the results of the probes after
    // it.
    EXPECT_EQ(s.Pixel(p.x, p.y), p.colour) << what << " at (" << p.x << ", " << p.y << ")";
  }
}

// The circle's radius is the larger coordinate difference; the ellipse takes
// both; a flat ellipse has a vertical radius of 0.
TEST(Circles, RadiiFollowTheTrackers) {
  // The pointer ends at (230, 100), 30 across and 50 up, so the radius is 50: the outline crosses
  // the centre's row at x = 150 and 250, and (230, 150) stays empty.
  auto circle = DrawShape(0, kCx + 30, kCy - 50);
  ExpectPixels(*circle,
               {{kCx, kCy - 50, kForeground},
                {kCx + 50, kCy, kForeground},
                {kCx - 50, kCy, kForeground},
                {kCx, kCy + 50, kForeground},
                {kCx + 30, kCy, 0},
                {kCx, kCy, 0}},
               "circle");
  // With the same pointer the outline crosses the centre's row at x = 170 and 230. The probe at x
  // = 250 would catch a circle drawn instead, the one at 231 a radius one pixel too large.
  auto ellipse = DrawShape(1, kCx + 30, kCy - 50);
  ExpectPixels(*ellipse,
               {{kCx, kCy - 50, kForeground},
                {kCx + 30, kCy, kForeground},
                {kCx - 30, kCy, kForeground},
                {kCx, kCy + 50, kForeground},
                {kCx + 50, kCy, 0},
                {kCx + 31, kCy, 0}},
               "ellipse");
  // No vertical difference leaves a line on row 150 from x = 140 to 260. Here the centre is itself
  // part of the outline, and rows 149 and 151 must stay empty.
  auto flat = DrawShape(1, kCx + 60, kCy);
  ExpectPixels(*flat,
               {{kCx - 60, kCy, kForeground},
                {kCx, kCy, kForeground},
                {kCx + 60, kCy, kForeground},
                {kCx, kCy - 1, 0},
                {kCx, kCy + 1, 0}},
               "flat ellipse");
}

// Filled: the pattern in the background colour inside a foreground outline;
// outlined: nothing inside.
TEST(Circles, FilledAgainstOutlined) {
  struct Case {
    int option;
    int inside;
    int edge_x, edge_y;
  };
  // The pointer is 40 across and 20 down, so a circle of radius 40 and an ellipse of 40 by 20 both
  // reach x = 240 on the centre's row. One edge point therefore serves all four options, and (210,
  // 155) lies inside either shape.
  const Case cases[] = {
      {0, 0, kCx + 40, kCy},
      {1, 0, kCx + 40, kCy},
      {2, kBackground, kCx + 40, kCy},
      {3, kBackground, kCx + 40, kCy},
  };
  for (const Case& c : cases) {
    auto run = DrawShape(c.option, kCx + 40, kCy + 20);
    ExpectPixels(*run,
                 {{kCx, kCy, c.inside},
                  {kCx + 10, kCy + 5, c.inside},
                  {c.edge_x, c.edge_y, kForeground},
                  {kCx + 41, kCy, 0}},
                 "option");
  }
}

// Presses on the canvas window's edges and beyond it, both buttons, the
// middle button, a scroll and a panel press in the middle of a shape, with
// the boxes, circles and filled ellipses: nothing is drawn on the panel,
// no XOR outline is left behind once another tool is chosen, and the
// program goes on.
TEST(Shapes, OddPressesLeaveNothingBehind) {
  // Buttons are bits of one mask, so pressing two together is their OR.
  constexpr int kBoth = platform::kLeftButton | platform::kRightButton;
  constexpr int kMiddle = 4;
  struct Sequence {
    const char* what;
    Script presses;
  };
  // Rows from 300 down belong to the panel, so a press at y = 300 is the first one below the
  // canvas window. The last sequence stops after one click, so its shape is still being dragged
  // when the other tool is chosen.
  const Sequence sequences[] = {
      {"corners of the window", Script().Click(0, 0).Click(639, 299).Click(320, 150)},
      {"other corners", Script().Click(639, 0).Click(0, 299).Click(5, 5)},
      {"edges", Script().Click(0, 150).Click(639, 150).Click(320, 0).Click(320, 299).Click(5, 5)},
      {"beyond the window while following",
       Script().Click(320, 150).Move(320, 350).Click(639, 300).Click(320, 299).Click(10, 10)},
      {"both buttons", Script()
                           .Click(100, 100)
                           .Click(150, 150, kBoth)
                           .Click(160, 160, kBoth)
                           .Click(170, 170)
                           .Click(5, 5)},
      {"middle button", Script()
                            .Click(100, 100)
                            .Click(150, 150, kMiddle)
                            .Click(100, 100)
                            .Click(150, 150)
                            .Click(5, 5, kMiddle)},
      {"scrolls while following and held", Script()
                                               .Click(100, 100)
                                               .Move(200, 200)
                                               .Click(panel::kScrollDown.x, panel::kScrollDown.y)
                                               .Move(250, 250)
                                               .Click(250, 250)
                                               .Click(panel::kScrollUp.x, panel::kScrollUp.y)
                                               .Click(5, 5)},
      {"panel press while following",
       Script()
           .Click(100, 100)
           .Move(150, 150)
           .Click(panel::PatternSwatch(1).x, panel::PatternSwatch(1).y)
           .Move(180, 180)
           .Click(180, 180)
           .Click(5, 5)},
      {"left unfinished", Script().Click(100, 100).Move(150, 150)},
  };
  struct Tool {
    const char* name;
    int x, y;
    app::Int16 ellipse, filled;
  };
  // The two flags go into the circles tool's state, also in the runs that draw boxes, where both
  // are 0.
  const Tool tools[] = {{"boxes", panel::kCuadros.x, panel::kCuadros.y, 0, 0},
                        {"circles", kCirculosX, kCirculosY, 0, 0},
                        {"filled ellipses", kCirculosX, kCirculosY, 1, 1}};
  for (const Tool& tool : tools) {
    for (const Sequence& seq : sequences) {
      // The reference makes the same panel presses without the canvas ones.
      Script shape = Script().Click(tool.x, tool.y);
      Script panel_only = Script().Click(tool.x, tool.y);
      for (const auto& step : seq.presses.Steps()) {
        shape.Hold(step.x, step.y, step.buttons, step.readings);
        // Steps are copied with their position, buttons and readings, so moves over the panel
        // reach the reference as well as presses.
        if (step.y >= 300) panel_only.Hold(step.x, step.y, step.buttons, step.readings);
      }
      Session run(Script().Move(kRestX, kRestY));
      Session reference(Script().Move(kRestX, kRestY));
      ASSERT_TRUE(run.Run());
      ASSERT_TRUE(reference.Run());
      for (Session* s : {&run, &reference}) {
        // The flags are set directly, without the options dialog, and before the tool is chosen by
        // the first click of the scripts below.
        auto& options = app::StateOf<tools::CirclesState>(s->app(), tools::kCircles);
        options.ellipse_flag = tool.ellipse;
        options.filled_flag = tool.filled;
      }
      // Choosing LINEAS at the end makes the program drop a shape still in progress, and moving to
      // the rest point gives both sessions the same last pointer position.
      run.Continue(shape.Click(panel::kLineas.x, panel::kLineas.y).Move(kRestX, kRestY));
      reference.Continue(panel_only.Click(panel::kLineas.x, panel::kLineas.y).Move(kRestX, kRestY));
      int stray = 0;
      for (int y = 0; y < 300; ++y) {
        // These sessions keep their starting colours, with which finished shapes may leave only 0
        // and 15 on the canvas. Another value is taken as a remainder of an outline.
        for (int x = 0; x < 640; ++x) stray += run.Pixel(x, y) != 0 && run.Pixel(x, y) != 15;
      }
      EXPECT_EQ(stray, 0) << tool.name << ", " << seq.what << ": outline pixels left";
      int panel = 0;
      for (int y = 300; y < 480; ++y) {
        // The panel is compared with the reference and not with a fixed picture, because presses
        // on it, such as the pattern swatch, may change how it looks.
        for (int x = 0; x < 640; ++x) panel += run.Pixel(x, y) != reference.Pixel(x, y);
      }
      EXPECT_EQ(panel, 0) << tool.name << ", " << seq.what << ": drawn on the panel";
      // Idle is expected after the unfinished sequence too, so changing the tool has to end the
      // drag.
      EXPECT_EQ(run.app().state.drag_state, trackers::kDragIdle) << tool.name << ", " << seq.what;
      EXPECT_EQ(run.app().state.tool_number, 3) << tool.name << ", " << seq.what;
    }
  }
}

}  // namespace
