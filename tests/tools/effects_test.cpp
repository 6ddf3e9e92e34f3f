#include "tools/effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tests/tools/plain_loops.h"
#include "tools/tools.h"

namespace {

using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kEfectosX = panel::kEfectos.x, kEfectosY = panel::kEfectos.y;
constexpr int kFg = 10, kBg = 5;

using Colouring = std::function<int(int x, int y)>;

void Paint(Session& session, int x1, int y1, int x2, int y2, const Colouring& colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) session.app().g.putpixel(x, y, colour(x, y));
  }
}

int Pattern(int x, int y) {
  return (3 * x + 5 * y + x * y) % 16;
}

std::vector<int> Pixels(const Session& s, int x1, int y1, int x2, int y2) {
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(s.Pixel(x, y));
  }
  return out;
}

// EFECTOS chosen with the effect number and the colours, the fixture
// painted, then a rectangle marked from (x1, y1) to (x2, y2) and applied
// `times` times (the moving effects stay held).
void Mark(Session& session, int effect, int x1, int y1, int x2, int y2, int times = 1, int fg = kFg,
          int bg = kBg) {
  app::AppState& s = session.app().state;
  app::StateOf<tools::EffectsState>(session.app(), tools::kEffects).effect_number =
      static_cast<app::Int16>(effect);
  s.foreground_colour = static_cast<app::Int16>(fg);
  s.background_colour = static_cast<app::Int16>(bg);
  Script clicks;
  clicks.Click(kEfectosX, kEfectosY).Click(x1, y1).Move(x2, y2).Click(x2, y2);
  for (int i = 0; i < times; ++i) clicks.Click(5, 5);
  session.Continue(clicks.Move(kRestX, kRestY));
}

// The program started and the canvas window painted.
std::unique_ptr<Session> Painted(const Colouring& fixture) {
  auto session = std::make_unique<Session>(Script().Move(kRestX, kRestY));
  EXPECT_TRUE(session->Run());
  Paint(*session, 0, 0, 639, 299, fixture);
  return session;
}

std::unique_ptr<Session> Effect(int effect, const Colouring& fixture, int x1, int y1, int x2,
                                int y2, int times = 1, int fg = kFg, int bg = kBg) {
  auto session = Painted(fixture);
  Mark(*session, effect, x1, y1, x2, y2, times, fg, bg);
  return session;
}

TEST(Effects, MovingEffectsRepeatedRestoreAndStayHeld) {
  struct Case {
    const char* name;
    int effect, times;
  };
  const Case cases[] = {{"mirror twice", 0, 2}, {"flip twice", 1, 2}, {"four turns", 2, 4}};
  for (const Case& c : cases) {
    // Marked from the lower right: the corners are ordered first.
    auto session = Effect(c.effect, Pattern, 150, 140, 100, 90, c.times);
    auto plain = Effect(c.effect, Pattern, 150, 140, 100, 90, 0);
    EXPECT_EQ(Pixels(*session, 90, 80, 160, 150), Pixels(*plain, 90, 80, 160, 150)) << c.name;
    const auto& t = session->app().state.trackers->Current();
    EXPECT_EQ(session->app().state.drag_state, trackers::kDragHeld) << c.name;
    EXPECT_TRUE(t.visible) << c.name;
    EXPECT_EQ(t.x1, 100) << c.name;
    EXPECT_EQ(t.y1, 90) << c.name;
    EXPECT_EQ(t.x2, 150) << c.name;
    EXPECT_EQ(t.y2, 140) << c.name;
  }
}

TEST(Effects, OnceMirrorsFlipsAndTurns) {
  const auto grid = [](int x, int y) { return (x - 100) + 3 * (y - 100) + 1; };  // 1..9 in 3 x 3
  struct Case {
    const char* name;
    int effect;
    std::vector<int> after;  // the 3 x 3 square, row by row
  };
  const Case cases[] = {
      {"mirror", 0, {3, 2, 1, 6, 5, 4, 9, 8, 7}},
      {"flip", 1, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
      // The upper-left pixel goes to the upper-right corner.
      {"turn", 2, {7, 4, 1, 8, 5, 2, 9, 6, 3}},
  };
  for (const Case& c : cases) {
    auto session = Effect(c.effect, grid, 100, 100, 102, 102);
    session->Continue(Script().Click(kEfectosX, kEfectosY).Move(kRestX, kRestY));  // outline off
    EXPECT_EQ(Pixels(*session, 100, 100, 102, 102), c.after) << c.name;
    EXPECT_EQ(session->Pixel(103, 100), grid(103, 100)) << c.name;
  }
}

// One foreground pixel at (110, 110) on colour 1 inside (100, 100)-(120, 120).
TEST(Effects, RecolouringEffectsOfOnePixel) {
  const auto dot = [](int x, int y) { return x == 110 && y == 110 ? kFg : 1; };
  struct Case {
    const char* name;
    int effect;
    std::vector<std::pair<int, int>> background;  // the points that change
  };
  const Case cases[] = {
      {"replace", 3, {{110, 110}}},
      {"outline", 4, {{109, 110}, {111, 110}, {110, 109}, {110, 111}}},
      {"shadow", 5, {{111, 111}}},
  };
  for (const Case& c : cases) {
    auto session = Effect(c.effect, dot, 100, 100, 120, 120);
    int changed = 0;
    for (int y = 95; y <= 125; ++y) {
      for (int x = 95; x <= 125; ++x) {
        if (session->Pixel(x, y) != dot(x, y)) ++changed;
      }
    }
    EXPECT_EQ(changed, static_cast<int>(c.background.size())) << c.name;
    for (auto [x, y] : c.background) EXPECT_EQ(session->Pixel(x, y), kBg) << c.name;
    EXPECT_EQ(session->app().state.drag_state, trackers::kDragIdle) << c.name;
    EXPECT_FALSE(session->app().state.trackers->Current().visible) << c.name;
  }
}

TEST(Effects, ReplaceWithEqualColoursChangesNothing) {
  auto session = Effect(3, Pattern, 100, 100, 200, 150, 1, 7, 7);
  for (int y = 100; y <= 150; ++y) {
    for (int x = 100; x <= 200; ++x)
      ASSERT_EQ(session->Pixel(x, y), Pattern(x, y)) << x << ", " << y;
  }
}

// Foreground pixels on the last column and row: outline and shadow reach
// nothing beyond them.
TEST(Effects, OutlineAndShadowStopAtTheLastRowAndColumn) {
  const auto edge = [](int x, int y) {
    return (x == 120 || y == 120) && x <= 120 && y <= 120 ? kFg : 1;
  };
  for (int effect : {4, 5}) {
    auto session = Effect(effect, edge, 100, 100, 120, 120);
    for (int i = 95; i <= 125; ++i) {
      EXPECT_EQ(session->Pixel(121, i), 1) << effect << " column 121, row " << i;
      EXPECT_EQ(session->Pixel(i, 121), 1) << effect << " row 121, column " << i;
    }
    if (effect == 4) {
      EXPECT_EQ(session->Pixel(119, 110), kBg);
    }
  }
}

TEST(Effects, FadesOfOnePixelAcrossChangeNothing) {
  const auto all_fg = [](int, int) { return kFg; };
  auto wide = Effect(6, all_fg, 100, 100, 100, 150);
  auto high = Effect(7, all_fg, 100, 100, 150, 100);
  for (int i = 100; i <= 150; ++i) {
    EXPECT_EQ(wide->Pixel(100, i), kFg);
    EXPECT_EQ(high->Pixel(i, 100), kFg);
  }
  // A real fade: the first column stays, the last turns to the background.
  auto fade = Effect(6, all_fg, 100, 100, 163, 163);
  EXPECT_EQ(fade->Pixel(100, 120), kFg);
  EXPECT_EQ(fade->Pixel(163, 120), kBg);
}

// Mostly kFg (0b1010) against kBg (0b0101).
using plain_loops::Mixed;
static_assert(kFg == 10 && kBg == 5);

// The canvas window as the picture store reads it.
plain_loops::Canvas WindowOf(Session& s) {
  return plain_loops::Canvas([&s](int x, int y) { return app::GetPicturePixel(s.app(), x, y); });
}

std::string WindowDiffers(Session& s, const plain_loops::Canvas& expected) {
  return plain_loops::Differences([&s](int x, int y) { return s.Pixel(x, y); }, expected);
}

// Over the large rectangles, and the whole width of the lower rows, each
// effect gives what its plain pixel loop gives.
TEST(Effects, LargeRectanglesMatchThePlainLoop) {
  std::vector<plain_loops::Rectangle> rects(std::begin(plain_loops::kLargeRectangles),
                                            std::end(plain_loops::kLargeRectangles));
  rects.push_back({"whole width, lower rows", 0, 94, 639, 299});
  for (int effect = 0; effect <= 7; ++effect) {
    for (const plain_loops::Rectangle& r : rects) {
      // The quarter turn works on a square, 300 x 300 at most.
      const plain_loops::Rectangle square = {"300 x 300", 0, 0, 299, 299};
      const plain_loops::Rectangle& rect = effect == 2 ? square : r;
      auto session = Painted(Mixed);
      plain_loops::Canvas expected = WindowOf(*session);
      plain_loops::Effect(expected, effect, rect.x1, rect.y1, rect.x2, rect.y2, kFg, kBg);
      // Marked from the lower right; then the tool button takes the outline off.
      Mark(*session, effect, rect.x2, rect.y2, rect.x1, rect.y1);
      session->Continue(Script().Click(kEfectosX, kEfectosY).Move(kRestX, kRestY));
      EXPECT_EQ(WindowDiffers(*session, expected), "") << "effect " << effect << ", " << rect.name;
      if (effect == 2) break;
    }
  }
}

// The lower right corner of the whole window after a mirror holds what the
// lower left corner held, column for column reversed.
TEST(Effects, WholeWindowMirrorCorner) {
  auto before = Painted(Mixed);
  EXPECT_EQ(testing_support::RegionText(before->machine().vga, 0, 292, 16, 8), R"(
AAAAAAAAAAAAAAAA
555534567AAAAAAA
AAA55559ABAAAA55
56AAA555DEAAA555
A55BAAA551AA5557
BAA550A554AA559A
550A55AA57AA5BAA
AA54A57A55AA5EA5
)");
  auto session = Effect(0, Mixed, 0, 0, 639, 299);
  session->Continue(Script().Click(kEfectosX, kEfectosY).Move(kRestX, kRestY));
  EXPECT_EQ(testing_support::RegionText(session->machine().vga, 624, 292, 16, 8), R"(
AAAAAAAAAAAAAAAA
AAAAAAA765435555
55AAAABA95555AAA
555AAAED555AAA65
7555AA155AAAB55A
A955AA455A055AAB
AAB5AA75AA55A055
5AE5AA55A75A45AA
)");
}

// Scrolled so that the held rectangle reaches below the window: the panel
// is never written, and the part inside the window is mirrored.
TEST(Effects, HeldRectangleBelowTheWindowLeavesThePanel) {
  using testing_support::panel::kScrollDown;
  using testing_support::panel::kScrollUp;
  auto session =
      std::make_unique<Session>(Script().Click(kScrollDown.x, kScrollDown.y).Move(kRestX, kRestY));
  ASSERT_TRUE(session->Run());
  ASSERT_EQ(session->app().state.band, 1);
  Paint(*session, 0, 0, 639, 299, Pattern);
  app::StateOf<tools::EffectsState>(session->app(), tools::kEffects).effect_number = 0;
  session->Continue(Script()
                        .Click(kEfectosX, kEfectosY)
                        .Click(100, 250)
                        .Move(150, 280)
                        .Click(150, 280)
                        .Click(kScrollUp.x, kScrollUp.y)
                        .Move(kRestX, kRestY));
  ASSERT_EQ(session->app().state.band, 0);
  const std::vector<int> panel = Pixels(*session, 0, 300, 639, 479);
  session->Continue(Script().Click(5, 5).Move(kRestX, kRestY));
  EXPECT_EQ(Pixels(*session, 0, 300, 639, 479), panel);
}

}  // namespace
