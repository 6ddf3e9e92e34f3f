#include "tools/clippings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "platform/planar.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tests/tools/plain_loops.h"
#include "tools/tools.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kRecortesX = panel::kRecortes.x, kRecortesY = panel::kRecortes.y;
constexpr int kScrollDownX = panel::kScrollDown.x, kScrollDownY = panel::kScrollDown.y;
constexpr int kScrollUpX = panel::kScrollUp.x, kScrollUpY = panel::kScrollUp.y;

using Colouring = std::function<int(int x, int y)>;

// Paints (x1, y1)-(x2, y2) on the screen, a colour per pixel.
void Paint(Session& session, int x1, int y1, int x2, int y2, const Colouring& colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) session.app().g.putpixel(x, y, colour(x, y));
  }
}

int Pattern(int x, int y) {
  return (3 * x + 5 * y) % 16;
}

// RECORTES chosen with the clipping mode and paste operation, after the
// fixture is painted.
std::unique_ptr<Session> Clippings(int mode, int operation,
                                   const std::function<void(Session&)>& fixture) {
  auto session = std::make_unique<Session>(Script().Move(kRestX, kRestY));
  EXPECT_TRUE(session->Run());
  fixture(*session);
  auto& o = app::StateOf<tools::ClippingsState>(session->app(), tools::kClippings);
  o.clipping_mode = static_cast<app::Int16>(mode);
  o.paste_operation = static_cast<app::Int16>(operation);
  session->Continue(Script().Click(kRecortesX, kRecortesY).Move(kRestX, kRestY));
  return session;
}

// The source marked from one corner to the other, the copy moved with its
// lower-right corner to each point in turn, each point pasting.
Script Copy(int from_x, int from_y, int to_x, int to_y, std::initializer_list<int> pastes) {
  Script s;
  s.Click(from_x, from_y).Move(to_x, to_y).Click(to_x, to_y);
  for (auto it = pastes.begin(); it != pastes.end(); it += 2)
    s.Move(it[0], it[1]).Click(it[0], it[1]);
  return s.Move(kRestX, kRestY);
}

// Where (x, y) of the block at (left, top) does not hold what `expected`
// gives for the same place of the block, the first such point as text.
std::string BlockDiffers(const Session& s, int left, int top, int w, int h,
                         const std::function<int(int dx, int dy)>& expected) {
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      const int seen = s.Pixel(left + dx, top + dy);
      if (seen != expected(dx, dy)) {
        return "(" + std::to_string(left + dx) + ", " + std::to_string(top + dy) + ") is " +
               std::to_string(seen) + ", not " + std::to_string(expected(dx, dy));
      }
    }
  }
  return "";
}

using plain_loops::Mixed;

void PaintMixed(Session& s) {
  Paint(s, 0, 0, 639, 299, Mixed);
}

// The canvas window as the picture store reads it.
plain_loops::Canvas WindowOf(Session& s) {
  return plain_loops::Canvas([&s](int x, int y) { return app::GetPicturePixel(s.app(), x, y); });
}

std::string WindowDiffers(Session& s, const plain_loops::Canvas& expected) {
  return plain_loops::Differences([&s](int x, int y) { return s.Pixel(x, y); }, expected);
}

const auto kSource = [](int dx, int dy) { return Pattern(10 + dx, 10 + dy); };

void PaintSource(Session& s) {
  Paint(s, 10, 10, 19, 19, Pattern);
}

TEST(CopyTool, SingleCopyLandsUnderTheOutlineAndEnds) {
  struct Case {
    const char* name;
    Script clicks;
  };
  const Case cases[] = {
      {"marked top left first", Copy(10, 10, 19, 19, {109, 59})},
      // The pointer then holds the copy's upper-left corner.
      {"marked bottom right first", Copy(19, 19, 10, 10, {100, 50})},
  };
  for (const Case& c : cases) {
    auto session = Clippings(0, 0, PaintSource);
    session->Continue(c.clicks);
    EXPECT_EQ(BlockDiffers(*session, 100, 50, 10, 10, kSource), "") << c.name;
    EXPECT_EQ(BlockDiffers(*session, 10, 10, 10, 10, kSource), "") << c.name << ": source";
    EXPECT_EQ(session->Pixel(110, 50), 0) << c.name;
    EXPECT_EQ(session->Pixel(99, 59), 0) << c.name;
    EXPECT_EQ(session->app().state.drag_state, trackers::kDragIdle) << c.name;
    EXPECT_FALSE(session->app().state.trackers->Current().visible) << c.name;
  }
}

// With XOR the first copy holds the combined pixels; the second stamp is a
// copy of it, not of the first source.
TEST(CopyTool, RepeatedCopyStampsTheLastCopy) {
  auto session = Clippings(1, 1, [](Session& s) {
    PaintSource(s);
    Paint(s, 100, 50, 109, 59, [](int, int) { return 3; });
  });
  session->Continue(Copy(10, 10, 19, 19, {109, 59, 209, 59}));
  const auto combined = [](int dx, int dy) { return Pattern(10 + dx, 10 + dy) ^ 3; };
  EXPECT_EQ(BlockDiffers(*session, 100, 50, 10, 10, combined), "");
  EXPECT_EQ(BlockDiffers(*session, 200, 50, 10, 10, combined), "");
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragSecondFollowing);
  auto& t = session->app().state.trackers->RectCopy();
  EXPECT_EQ(t.copying, 1);
  EXPECT_EQ(t.x1, 200);
  EXPECT_EQ(t.y1, 50);
  EXPECT_EQ(t.x2, 209);
  EXPECT_EQ(t.y2, 59);
}

// A copy that would begin above the window is not drawn: the source stays
// where the last copy really landed, and the next stamp copies it.
TEST(CopyTool, RepeatedCopyAboveTheWindowKeepsTheLastSource) {
  auto session = Clippings(1, 0, PaintSource);
  session->Continue(Copy(10, 10, 19, 19, {105, 5, 209, 59}));
  EXPECT_EQ(BlockDiffers(*session, 96, 0, 10, 6, [](int, int) { return 0; }), "");
  EXPECT_EQ(BlockDiffers(*session, 200, 50, 10, 10, kSource), "");
}

TEST(CopyTool, RightPressDropsTheCopyAndTheSourceFollowsAgain) {
  auto session = Clippings(0, 0, PaintSource);
  session->Continue(Script()
                        .Click(10, 10)
                        .Move(19, 19)
                        .Click(19, 19)
                        .Move(109, 59)
                        .Click(109, 59, kRightButton)
                        .Move(29, 29));
  const auto& t = session->app().state.trackers->RectCopy();
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragFollowing);
  EXPECT_EQ(t.copying, 0);
  EXPECT_EQ(t.x2, 29);
  EXPECT_EQ(t.y2, 29);
  session->Continue(Script().Move(kRestX, kRestY));
  EXPECT_EQ(BlockDiffers(*session, 100, 50, 10, 10, [](int, int) { return 0; }), "");
}

// Its image would need 96006 bytes: the press does nothing.
TEST(CopyTool, WholeCanvasSourceIsRefused) {
  auto session = Clippings(0, 0, PaintSource);
  session->Continue(Script().Click(0, 0).Move(639, 299).Click(639, 299).Move(300, 200));
  const auto& t = session->app().state.trackers->RectCopy();
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragFollowing);
  EXPECT_EQ(t.copying, 0);
  EXPECT_EQ(t.x2, 300);
}

// The source's image must stay below 64 KB: 640 x 204 pixels need 65286
// bytes and are taken, 640 x 205 need 65606 and the press does nothing.
TEST(CopyTool, SourceJustAcrossTheImageLimitIsRefused) {
  struct Case {
    const char* name;
    int bottom;
    decltype(app::AppState::drag_state) state;
    std::int16_t copying;
  };
  const Case cases[] = {
      {"640 x 204", 203, trackers::kDragSecondFollowing, 1},
      {"640 x 205", 204, trackers::kDragFollowing, 0},
  };
  for (const Case& c : cases) {
    auto session = Clippings(0, 0, PaintMixed);
    session->Continue(Script().Click(0, 0).Move(639, c.bottom).Click(639, c.bottom));
    EXPECT_EQ(session->app().state.drag_state, c.state) << c.name;
    EXPECT_EQ(session->app().state.trackers->RectCopy().copying, c.copying) << c.name;
  }
}

// The largest source the copy takes, 640 x 204, pasted with its lower right
// corner at the window's: rows 96..299 take rows 0..203 as they were.
TEST(CopyTool, LargestSourceCopiesEveryPixel) {
  for (int operation : {0, 1}) {
    auto session = Clippings(0, operation, PaintMixed);
    plain_loops::Canvas expected = WindowOf(*session);
    plain_loops::Copy(expected, 0, 0, 639, 203, 0, 96, operation);
    session->Continue(Copy(0, 0, 639, 203, {639, 299}));
    EXPECT_EQ(WindowDiffers(*session, expected), "") << "operation " << operation;
    if (operation == 0) {
      EXPECT_EQ(testing_support::RegionText(session->machine().vga, 624, 292, 16, 8), R"(
AAE555AA455AAAA5
F0555AAA78555AAA
5555AAAAABC5555A
AAAAAAAAAEF01255
AAAAAAAAAAAAAAAA
5CDEF0AAAAAAAAA5
5555234AAAA55555
AA55567AAA555EFA
)");
    }
  }
}

// Source columns of 10 (0b1010) and 12 (0b1100) onto 5 (0b0101).
TEST(CopyTool, EachOperationCombinesThePlanes) {
  struct Case {
    const char* name;
    int operation, left, right;
  };
  const Case cases[] = {
      {"COPY", 0, 10, 12}, {"XOR", 1, 15, 9}, {"OR", 2, 15, 13}, {"AND", 3, 0, 4}, {"NOT", 4, 5, 3},
  };
  for (const Case& c : cases) {
    auto session = Clippings(0, c.operation, [](Session& s) {
      Paint(s, 10, 10, 19, 19, [](int x, int) { return x < 15 ? 10 : 12; });
      Paint(s, 100, 50, 109, 59, [](int, int) { return 5; });
    });
    session->Continue(Copy(10, 10, 19, 19, {109, 59}));
    EXPECT_EQ(BlockDiffers(*session, 100, 50, 10, 10,
                           [&](int dx, int) { return dx < 5 ? c.left : c.right; }),
              "")
        << c.name;
  }
}

// A source scrolled partly below the window copies the picture's rows
// there, not the control panel: marked at band 1 on screen rows 250..299,
// it lies on rows 295..344 at band 0.
TEST(CopyTool, SourceBelowTheWindowCopiesThePicture) {
  auto session = Clippings(0, 0, [](Session& s) {
    s.Continue(Script().Click(kScrollDownX, kScrollDownY).Move(kRestX, kRestY));
    Paint(s, 10, 250, 19, 299, Pattern);
  });
  ASSERT_EQ(session->app().state.band, 1);
  session->Continue(Script()
                        .Click(10, 250)
                        .Move(19, 299)
                        .Click(19, 299)
                        .Click(kScrollUpX, kScrollUpY)
                        .Move(109, 99)
                        .Click(109, 99)
                        .Move(kRestX, kRestY));
  ASSERT_EQ(session->app().state.band, 0);
  EXPECT_EQ(BlockDiffers(*session, 100, 50, 10, 50,
                         [](int dx, int dy) { return Pattern(10 + dx, 250 + dy); }),
            "");
}

// Tool 11: five presses, source corners, target corners, confirmation.
Script Stretch(int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2) {
  return Script()
      .Click(x1, y1)
      .Move(x2, y2)
      .Click(x2, y2)
      .Click(sx1, sy1)
      .Move(sx2, sy2)
      .Click(sx2, sy2)
      .Click(5, 5)
      .Move(kRestX, kRestY);
}

TEST(StretchTool, TenColumnsIntoTwentyRepeatTheFirstMost) {
  const int expected[20] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9};
  struct Case {
    const char* name;
    Colouring source;
    std::function<int(int dx, int dy)> target;
  };
  const Case cases[] = {
      {"columns", [](int x, int) { return x - 10; }, [&](int dx, int) { return expected[dx]; }},
      {"rows", [](int, int y) { return y - 10; }, [&](int, int dy) { return expected[dy]; }},
  };
  for (const Case& c : cases) {
    auto session = Clippings(2, 0, [&](Session& s) { Paint(s, 10, 10, 19, 19, c.source); });
    ASSERT_EQ(session->app().state.tool_number, 11);
    session->Continue(Stretch(10, 10, 19, 19, 100, 100, 119, 119));
    EXPECT_EQ(BlockDiffers(*session, 100, 100, 20, 20, c.target), "") << c.name;
    EXPECT_EQ(session->app().state.drag_state, trackers::kDragIdle);
    EXPECT_FALSE(session->app().state.trackers->Current().visible);
  }
}

TEST(StretchTool, OperationsWorkOnTheFourBitIndexes) {
  struct Case {
    const char* name;
    int operation, result;
  };
  // Source 10 onto 5, and NOT of 2.
  const Case cases[] = {{"COPY", 0, 10}, {"XOR", 1, 15}, {"OR", 2, 15}, {"AND", 3, 0}};
  for (const Case& c : cases) {
    auto session = Clippings(2, c.operation, [](Session& s) {
      Paint(s, 10, 10, 19, 19, [](int, int) { return 10; });
      Paint(s, 100, 100, 104, 104, [](int, int) { return 5; });
    });
    session->Continue(Stretch(10, 10, 19, 19, 100, 100, 104, 104));
    EXPECT_EQ(BlockDiffers(*session, 100, 100, 5, 5, [&](int, int) { return c.result; }), "")
        << c.name;
  }
  auto session = Clippings(2, 4, [](Session& s) { Paint(s, 10, 10, 19, 19, Pattern); });
  session->Continue(Stretch(10, 10, 19, 19, 100, 100, 109, 109));
  EXPECT_EQ(
      BlockDiffers(*session, 100, 100, 10, 10, [](int dx, int dy) { return 15 - kSource(dx, dy); }),
      "");
  auto two =
      Clippings(2, 4, [](Session& s) { Paint(s, 10, 10, 19, 19, [](int, int) { return 2; }); });
  two->Continue(Stretch(10, 10, 19, 19, 100, 100, 101, 101));
  EXPECT_EQ(two->Pixel(100, 100), 13);
}

// Source and target so large or so far apart that the rectangle holding both
// is the whole window, or just across the 64 KB of a screen image (640 x 204
// and 640 x 205): every target pixel is what the plain column-by-column loop
// gives, also where the target overlaps the source and reads its own writes.
TEST(StretchTool, LargeAndFarApartMatchThePlainLoop) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2, sx1, sy1, sx2, sy2, operation;
  };
  const Case cases[] = {
      {"left half over the whole window", 0, 0, 319, 299, 0, 0, 639, 299, 0},
      {"whole window into its upper left quarter", 0, 0, 639, 299, 0, 0, 319, 149, 0},
      {"small source over the whole window", 200, 100, 239, 139, 639, 299, 0, 0, 1},
      {"far apart", 10, 10, 49, 49, 590, 250, 629, 289, 0},
      {"far apart, XOR", 10, 10, 49, 49, 590, 250, 629, 289, 1},
      {"far apart, lower left to upper right", 5, 255, 44, 294, 600, 3, 639, 42, 2},
      {"within 640 x 204", 0, 0, 99, 99, 300, 104, 639, 203, 1},
      {"within 640 x 205", 0, 0, 99, 99, 300, 104, 639, 204, 1},
      {"640 x 205, AND", 0, 204, 639, 204, 0, 0, 639, 203, 3},
  };
  for (const Case& c : cases) {
    auto session = Clippings(2, c.operation, PaintMixed);
    plain_loops::Canvas expected = WindowOf(*session);
    plain_loops::Stretch(expected, c.x1, c.y1, c.x2, c.y2, c.sx1, c.sy1, c.sx2, c.sy2, c.operation);
    session->Continue(Stretch(c.x1, c.y1, c.x2, c.y2, c.sx1, c.sy1, c.sx2, c.sy2));
    EXPECT_EQ(WindowDiffers(*session, expected), "") << c.name;
  }
}

// A 40 x 40 source near the upper left copied to the lower right: the
// target's lower right corner holds the source's.
TEST(StretchTool, FarApartCopyCorner) {
  auto session = Clippings(2, 0, PaintMixed);
  EXPECT_EQ(testing_support::RegionText(session->machine().vga, 34, 42, 16, 8), R"(
AA55556AAA555DAA
A5557AA55CDAA552
A559AA5DAA552AA5
A5BAA5FA553A557A
A5EA51A54A55AA5B
55A53A56A59A5CA5
53A5A58A5BA5A50A
56A8A5A5D5FA5A5A
)");
  session->Continue(Stretch(10, 10, 49, 49, 590, 250, 629, 289));
  EXPECT_EQ(testing_support::RegionText(session->machine().vga, 614, 282, 16, 8), R"(
AA55556AAA555DAA
A5557AA55CDAA552
A559AA5DAA552AA5
A5BAA5FA553A557A
A5EA51A54A55AA5B
55A53A56A59A5CA5
53A5A58A5BA5A50A
56A8A5A5D5FA5A5A
)");
}

// A single target column or row must not divide by zero: it takes the
// source's first column or row, and the other direction is still mapped.
TEST(StretchTool, OneColumnOrOneRowTarget) {
  const auto source = [](int x, int y) { return (x - 10) + (y - 10 > 4 ? 5 : 0); };
  auto column = Clippings(2, 0, [&](Session& s) { Paint(s, 10, 10, 19, 19, source); });
  column->Continue(Stretch(10, 10, 19, 19, 300, 100, 300, 119));
  EXPECT_EQ(BlockDiffers(*column, 300, 100, 1, 20,
                         [&](int, int dy) { return source(10, 10 + 9 * dy / 19); }),
            "");
  auto row = Clippings(2, 0, [&](Session& s) { Paint(s, 10, 10, 19, 19, source); });
  row->Continue(Stretch(10, 10, 19, 19, 300, 100, 319, 100));
  EXPECT_EQ(BlockDiffers(*row, 300, 100, 20, 1,
                         [&](int dx, int) { return source(10 + 9 * dx / 19, 10); }),
            "");
}

// The target marked at band 0 and the window scrolled down one band: the
// copy goes to picture rows 10..19 in the planes, above the window, and
// scrolling back shows them.
TEST(StretchTool, TargetAboveTheWindowChangesThePlanes) {
  auto session = Clippings(2, 0, [](Session& s) { Paint(s, 10, 100, 19, 109, Pattern); });
  session->Continue(Script()
                        .Click(10, 100)
                        .Move(19, 109)
                        .Click(19, 109)
                        .Click(200, 10)
                        .Move(209, 19)
                        .Click(209, 19)
                        .Click(kScrollDownX, kScrollDownY)
                        .Move(kRestX, kRestY));
  ASSERT_EQ(session->app().state.band, 1);
  const auto& t = session->app().state.trackers->TwoRect();
  ASSERT_EQ(t.sy1, -35);
  session->Continue(Script().Click(300, 200).Move(kRestX, kRestY));
  const auto planes = platform::PlanesOf(std::as_const(session->app().state.planes->plane));
  for (int dy = 0; dy < 10; ++dy) {
    for (int dx = 0; dx < 10; ++dx) {
      ASSERT_EQ(platform::GetPlanarPixel(planes, 200 + dx, 10 + dy), Pattern(10 + dx, 100 + dy))
          << dx << ", " << dy;
    }
  }
  session->Continue(Script().Click(kScrollUpX, kScrollUpY).Move(kRestX, kRestY));
  ASSERT_EQ(session->app().state.band, 0);
  EXPECT_EQ(BlockDiffers(*session, 200, 10, 10, 10,
                         [](int dx, int dy) { return Pattern(10 + dx, 100 + dy); }),
            "");
}

TEST(StretchTool, RightPressesStepBack) {
  auto session = Clippings(2, 0, PaintSource);
  session->Continue(Script()
                        .Click(10, 10)
                        .Move(19, 19)
                        .Click(19, 19)
                        .Click(100, 100)
                        .Move(119, 119)
                        .Click(119, 119)
                        .Click(5, 5, kRightButton)
                        .Move(130, 130));
  const auto& t = session->app().state.trackers->TwoRect();
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragSecondFollowing);
  EXPECT_EQ(t.sx2, 130);
  session->Continue(Script().Click(130, 130, kRightButton).Move(kRestX, kRestY));
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragHeld);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(BlockDiffers(*session, 100, 100, 20, 20, [](int, int) { return 0; }), "");
}

}  // namespace
