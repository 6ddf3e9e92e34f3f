#include "app/picture_store.h"

#include <gtest/gtest.h>

#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kScrollX = panel::kScrollDown.x;
constexpr int kScrollUpY = panel::kScrollUp.y, kScrollDownY = panel::kScrollDown.y;

// Picture rows outside the canvas window live in the planes alone.
TEST(PictureStore, PixelsOutsideTheWindowReachThePlanes) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  app::App& app = session.app();
  app.state.band = 1;
  app::PutPicturePixel(app, 13, -1, 0b1010);
  app::PutPicturePixel(app, 14, 300, 0b0101);
  EXPECT_EQ(app::GetPicturePixel(app, 13, -1), 0b1010);
  EXPECT_EQ(app::GetPicturePixel(app, 14, 300), 0b0101);
  // Row -1 at band 1 is picture row 44; row 300 is picture row 345.
  const auto& planes = app.state.planes->plane;
  EXPECT_EQ(planes[1][44 * 80 + 1] & 0x04, 0x04);
  EXPECT_EQ(planes[0][44 * 80 + 1] & 0x04, 0);
  EXPECT_EQ(planes[0][345 * 80 + 1] & 0x02, 0x02);
  EXPECT_EQ(session.Pixel(13, 0), 0) << "the screen is untouched";
}

// Each arrow moves the window one band per press, and no further than the
// picture goes; the scroll indicator's block moves one row per band.
TEST(PictureStore, ScrollingMovesTheBandWithinItsRange) {
  struct Case {
    const char* what;
    int down_presses, up_presses;
    int band;
  };
  const Case cases[] = {
      {"up at band 0", 0, 1, 0},
      {"down twice", 2, 0, 2},
      {"down to the end", 6, 0, 4},
      {"down then up", 3, 1, 2},
  };
  for (const Case& c : cases) {
    Script script;
    for (int i = 0; i < c.down_presses; ++i) testing_support::Press(script, panel::kScrollDown);
    for (int i = 0; i < c.up_presses; ++i) testing_support::Press(script, panel::kScrollUp);
    Session session(script.Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.band, c.band) << c.what;
    EXPECT_EQ(session.Pixel(400, 376 + c.band), 9) << c.what;
    EXPECT_EQ(session.Pixel(400, 385 + c.band), 9) << c.what;
    if (386 + c.band < 390) {
      EXPECT_EQ(session.Pixel(400, 386 + c.band), 15) << c.what;
    }
  }
}

// A click moves the window one band; a button held on an arrow moves it one
// more band every 200 ms (the script's clock counts a millisecond a
// reading), never past the end.
TEST(PictureStore, HeldScrollArrowRepeatsAtAHumanPace) {
  struct Case {
    int held_ms;
    int band;
  };
  const Case cases[] = {{1, 1}, {150, 1}, {250, 2}, {450, 3}, {1000, 4}};
  for (const Case& c : cases) {
    Session session(Script()
                        .Hold(kScrollX, kScrollDownY, platform::kLeftButton, c.held_ms)
                        .Move(kScrollX, kScrollDownY)
                        .Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.band, c.band) << "held " << c.held_ms << " ms";
  }
}

// The window shows picture rows 45 x band onwards, and what was drawn at
// one band is stored when the window scrolls.
TEST(PictureStore, ScrollingShowsOtherPictureRows) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  session.app().g.putpixel(20, 100, 12);  // picture row 100, drawn at band 0
  session.Continue(
      Script().Click(kScrollX, kScrollDownY).Click(kScrollX, kScrollDownY).Move(kRestX, kRestY));
  EXPECT_EQ(session.Pixel(20, 10), 12) << "row 100 is screen row 10 at band 2";
  EXPECT_EQ(session.Pixel(20, 100), 0);
  session.Continue(
      Script().Click(kScrollX, kScrollUpY).Click(kScrollX, kScrollUpY).Move(kRestX + 1, kRestY));
  EXPECT_EQ(session.Pixel(20, 100), 12);
}

// Undo puts back the canvas as the planes last received it: a change made
// before the last tool choice stays, one made after it is dropped.
TEST(PictureStore, UndoGoesBackToTheLastStore) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  session.app().g.putpixel(30, 30, 9);
  // CUADROS stores the canvas.
  session.Continue(Script().Click(panel::kCuadros.x, panel::kCuadros.y).Move(kRestX, kRestY));
  session.app().g.putpixel(31, 30, 10);
  session.Continue(Script().Click(panel::kUndo.x, panel::kUndo.y).Move(kRestX + 1, kRestY));
  EXPECT_EQ(session.Pixel(30, 30), 9);
  EXPECT_EQ(session.Pixel(31, 30), 0);
}

// A held outline stays on the same picture pixels when the window scrolls,
// and never enters the planes.
TEST(PictureStore, ScrollingKeepsAVisibleOutlineOnItsPixels) {
  // CUADROS; anchor at (100, 120); hold at (150, 200); scroll down one band.
  Session session(Script()
                      .Click(panel::kCuadros.x, panel::kCuadros.y)
                      .Click(100, 120)
                      .Move(150, 200)
                      .Click(150, 200)
                      .Click(kScrollX, kScrollDownY)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  const trackers::Tracker& outline = session.app().state.trackers->Current();
  EXPECT_TRUE(outline.visible);
  EXPECT_EQ(outline.y1, 120 - 45);
  EXPECT_EQ(outline.y2, 200 - 45);
  EXPECT_EQ(session.Pixel(100, 75), 7) << "the corner on the screen, 45 rows up";
  EXPECT_EQ(session.Pixel(150, 155), 7) << "the other corner, 45 rows up";
  EXPECT_EQ(session.Pixel(100, 180), 0) << "nothing left at the old place";
  EXPECT_EQ(session.Pixel(150, 200), 0) << "nothing left at the old place";
  for (const auto& plane : session.app().state.planes->plane) {
    EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](std::uint8_t b) { return b == 0; }))
        << "the planes never hold an outline";
  }
}

// The full view shows all 480 picture rows until the next click, then the
// panel comes back.
TEST(PictureStore, FullViewShowsTheWholePictureUntilAClick) {
  using panel::kFullView;
  Session whole(Script().Click(kFullView.x, kFullView.y).Move(kRestX, kRestY));
  ASSERT_TRUE(whole.Run());
  EXPECT_EQ(whole.Pixel(8, 308), 0) << "the panel is covered by the black picture";
  Session back(Script().Click(kFullView.x, kFullView.y).Click(500, 100).Move(kRestX, kRestY));
  ASSERT_TRUE(back.Run());
  EXPECT_EQ(back.Pixel(8, 308), 2) << "the panel is back";
}

}  // namespace
