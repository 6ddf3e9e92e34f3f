/*
 * Plays mouse scripts against the whole program and checks the press-by-press gesture that draws a
 * shape: anchor, follow, hold, act. Each test builds a Session from a script that first presses a
 * tool button, runs it, and then reads the drag state, the current tracker or the screen pixels.
 * The canvas starts black, so counting coloured pixels is enough to find an outline that was left
 * behind.
 */
#include <gtest/gtest.h>

#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
using testing_support::panel::kCirculos;
using testing_support::panel::kCuadros;
using testing_support::panel::kLineas;
using testing_support::panel::kRest;
namespace options = testing_support::options;

constexpr int kRestX = kRest.x, kRestY = kRest.y;
constexpr int kCuadrosX = kCuadros.x, kCuadrosY = kCuadros.y;

// Counts the non-black pixels in screen rows 0 to 299, the canvas window. On a black canvas the
// result is 0 only when neither an outline nor a drawn shape is left.
int OutlinePixels(Session& session) {
  int count = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) count += session.Pixel(x, y) != 0;
  }
  return count;
}

// Counts a single colour, for a canvas that also holds a drawn shape.
int PixelsOf(Session& session, int colour) {
  int count = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) count += session.Pixel(x, y) == colour;
  }
  return count;
}

// A left press moves the gesture on, from idle to following to held, and then back to idle with
// the tool's action. A right press goes one step back and does nothing at idle.
TEST(DragGesture, ClicksStepThroughTheStates) {
  struct Case {
    const char* what;
    Script clicks;
    trackers::DragState drag_state;
    bool visible;
    bool draws = false;  // the box tool's action draws its box
  };
  const Case cases[] = {
      {"first left press anchors", Script().Click(100, 100), trackers::kDragFollowing, true},
      {"right alone at idle does nothing", Script().Click(100, 100, kRightButton),
       trackers::kDragIdle, false},
      {"second left press holds", Script().Click(100, 100).Click(150, 150), trackers::kDragHeld,
       true},
      {"right while following cancels", Script().Click(100, 100).Click(150, 150, kRightButton),
       trackers::kDragIdle, false},
      {"right while held follows again",
       Script().Click(100, 100).Click(150, 150).Click(160, 160, kRightButton),
       trackers::kDragFollowing, true},
      {"third left press acts", Script().Click(100, 100).Click(150, 150).Click(10, 10),
       trackers::kDragIdle, false, true},
  };
  for (const Case& c : cases) {
    Script script = Script().Click(kCuadrosX, kCuadrosY).Move(100, 100);
    // Steps are copied with their buttons and readings, so a press lasts as long here as in the
    // table.
    for (const auto& step : c.clicks.Steps())
      script.Hold(step.x, step.y, step.buttons, step.readings);
    // The last move stays inside the canvas. Outside it the outline is hidden even while
    // following, and the visible check would say nothing about the state.
    Session run(script.Move(120, 130));
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.app().state.drag_state, c.drag_state) << c.what;
    EXPECT_EQ(run.app().state.trackers->Current().visible, c.visible) << c.what;
    if (!c.visible) {
      // The outline is XORed in colour 7 on black; the box itself is in the
      // foreground colour.
      EXPECT_EQ(c.draws ? PixelsOf(run, 7) : OutlinePixels(run), 0)
          << c.what << ": no outline left";
    }
    // No outline is left at this point, so the remaining pixels are the box: the third press acted
    // and did not merely cancel.
    if (c.draws) {
      EXPECT_GT(OutlinePixels(run), 0) << c.what;
    }
  }
}

// Press and release without moving, then two more clicks: the tool gets a
// shape of one point.
TEST(DragGesture, PressWithoutMovingGivesOnePoint) {
  // The press at (300, 200) comes while the shape is held, so it acts without moving the second
  // corner there.
  Session session(Script()
                      .Click(kCuadrosX, kCuadrosY)
                      .Click(100, 100)
                      .Click(100, 100)
                      .Click(300, 200)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  const trackers::Tracker& t = session.app().state.trackers->Current();
  EXPECT_EQ(t.x1, t.x2);
  EXPECT_EQ(t.y1, t.y2);
  EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle);
}

// Outside the canvas window the outline is off the screen; it comes back at
// the pointer when the pointer returns.
TEST(DragGesture, OutlineHidesOutsideTheCanvasAndReturnsAtThePointer) {
  // Row 350 is below the last canvas row, 299, and the gesture is still following.
  Session outside(
      Script().Click(kCuadrosX, kCuadrosY).Click(100, 100).Move(150, 150).Move(150, 350));
  ASSERT_TRUE(outside.Run());
  EXPECT_FALSE(outside.app().state.trackers->Current().visible);
  EXPECT_EQ(OutlinePixels(outside), 0);

  // The pointer comes back at another place than it left, so an outline restored at the old corner
  // (150, 150) would fail.
  Session back(Script()
                   .Click(kCuadrosX, kCuadrosY)
                   .Click(100, 100)
                   .Move(150, 150)
                   .Move(150, 350)
                   .Hold(200, 250, 0, 2));
  ASSERT_TRUE(back.Run());
  const trackers::Tracker& t = back.app().state.trackers->Current();
  EXPECT_TRUE(t.visible);
  EXPECT_EQ(t.x2, 200);
  EXPECT_EQ(t.y2, 250);
  EXPECT_EQ(back.Pixel(200, 250), 7);
}

// The circle and ellipse trackers as the CIRCULOS options choose them: the
// circle's radius is the larger difference, the ellipse's radii independent.
TEST(DragGesture, CircleAndEllipseFollowTheirRules) {
  // From (200, 100) to (230, 110) the differences are 30 and 10, so the circle takes 30 both ways.
  // For these trackers x2 and y2 hold radii, not a corner.
  Session circle(
      Script().Click(kCirculos.x, kCirculos.y).Click(200, 100).Move(230, 110).Move(230, 110));
  ASSERT_TRUE(circle.Run());
  EXPECT_EQ(circle.app().state.trackers->Current().x2, 30);
  EXPECT_EQ(circle.app().state.trackers->Current().y2, 30);
  // Probed one row inside each radius: 100 + 30 - 1 = 129 is on the circle, while 100 + 10 - 1 =
  // 109 would belong to the flat ellipse.
  EXPECT_EQ(circle.Pixel(200, 129), 7);
  EXPECT_EQ(circle.Pixel(200, 109), 0);

  // The right click opens the tool's options, where the second choice is picked and confirmed
  // before the same gesture is made.
  Session ellipse(Script()
                      .Click(kCirculos.x, kCirculos.y, kRightButton)
                      .Click(options::Icon(1, 0).x, options::Icon(1, 0).y)
                      .Click(options::kSi.x, options::kSi.y)
                      .Click(200, 100)
                      .Move(230, 110)
                      .Move(230, 110));
  ASSERT_TRUE(ellipse.Run());
  EXPECT_EQ(ellipse.app().state.trackers->Current().x2, 30);
  EXPECT_EQ(ellipse.app().state.trackers->Current().y2, 10);
  EXPECT_EQ(ellipse.Pixel(200, 109), 7);
  EXPECT_EQ(ellipse.Pixel(200, 129), 0);
}

// A tool button press takes a visible outline off the screen before the
// canvas is stored, so the picture never holds it.
TEST(DragGesture, ChoosingAToolRemovesTheOutline) {
  Session session(Script()
                      .Click(kCuadrosX, kCuadrosY)
                      .Click(100, 100)
                      .Move(150, 150)
                      .Click(kLineas.x, kLineas.y)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(OutlinePixels(session), 0);
  // The screen check alone would miss an outline that was stored first and erased from the screen
  // afterwards.
  for (const auto& plane : session.app().state.planes->plane) {
    EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

}  // namespace
