#include "tools/greys.h"

#include <gtest/gtest.h>

#include <functional>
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
constexpr int kGrisesX = panel::kGrises.x, kGrisesY = panel::kGrises.y;
constexpr int kFg = 14, kBg = 1;

using Colouring = std::function<int(int x, int y)>;

// One 8 x 8 block of each colour along the top: colour c at columns 8c..8c+7.
int Blocks(int x, int) {
  return (x / 8) % 16;
}

// GRISES chosen with the grey option, the canvas painted, then each
// rectangle marked from (x1, y1) to (x2, y2) and confirmed.
std::unique_ptr<Session> Painted(const Colouring& fixture) {
  auto session = std::make_unique<Session>(Script().Move(kRestX, kRestY));
  EXPECT_TRUE(session->Run());
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) session->app().g.putpixel(x, y, fixture(x, y));
  }
  return session;
}

void Mark(Session& session, int option, std::initializer_list<std::array<int, 4>> rects) {
  app::AppState& s = session.app().state;
  app::StateOf<tools::GreysState>(session.app(), tools::kGreys).grey_option =
      static_cast<app::Int16>(option);
  s.foreground_colour = kFg;
  s.background_colour = kBg;
  Script clicks;
  clicks.Click(kGrisesX, kGrisesY);
  for (const auto& r : rects)
    clicks.Click(r[0], r[1]).Move(r[2], r[3]).Click(r[2], r[3]).Click(5, 5);
  session.Continue(clicks.Move(kRestX, kRestY));
}

std::unique_ptr<Session> Greys(int option, const Colouring& fixture,
                               std::initializer_list<std::array<int, 4>> rects) {
  auto session = Painted(fixture);
  Mark(*session, option, rects);
  return session;
}

std::vector<int> Pixels(const Session& s, int x1, int y1, int x2, int y2) {
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(s.Pixel(x, y));
  }
  return out;
}

TEST(Greys, DitheredBlackAndWhiteCountsPerBlock) {
  const int white[16] = {0, 3, 20, 38, 7, 12, 25, 51, 16, 29, 55, 59, 42, 46, 64, 64};
  // Marked from the lower right: the same as the other way.
  auto session = Greys(0, Blocks, {{127, 7, 0, 0}});
  for (int c = 0; c < 16; ++c) {
    int count = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 8 * c; x < 8 * c + 8; ++x) {
        const int p = session->Pixel(x, y);
        ASSERT_TRUE(p == 0 || p == 15) << "colour " << c;
        count += p == 15;
      }
    }
    EXPECT_EQ(count, white[c]) << "colour " << c;
  }
  EXPECT_EQ(session->Pixel(128, 0), Blocks(128, 0));
  EXPECT_EQ(session->Pixel(0, 8), Blocks(0, 8));
  EXPECT_EQ(session->app().state.drag_state, trackers::kDragIdle);
  EXPECT_FALSE(session->app().state.trackers->Current().visible);
}

TEST(Greys, DitheredTwiceIsStable) {
  auto once = Greys(0, Blocks, {{0, 0, 127, 20}});
  auto twice = Greys(0, Blocks, {{0, 0, 127, 20}, {0, 0, 127, 20}});
  EXPECT_EQ(Pixels(*once, 0, 0, 130, 25), Pixels(*twice, 0, 0, 130, 25));
}

TEST(Greys, FourGreysByIndex) {
  const int to[16] = {0, 0, 8, 7, 0, 0, 8, 15, 8, 8, 15, 15, 7, 7, 15, 15};
  auto session = Greys(1, Blocks, {{0, 0, 127, 7}});
  for (int c = 0; c < 16; ++c) EXPECT_EQ(session->Pixel(8 * c + 3, 4), to[c]) << "colour " << c;
}

TEST(Greys, EdgesWhereTheGreyLevelChanges) {
  // Red (4) left of column 120, blue (1) from it, inside (100, 100)-(139, 119).
  const auto halves = [](int x, int) { return x < 120 ? 4 : 1; };
  auto session = Greys(2, halves, {{100, 100, 139, 119}});
  for (int y = 100; y <= 119; ++y) {
    for (int x = 100; x <= 139; ++x) {
      int expected = x == 119 ? kFg : kBg;
      if (x == 139 || y == 119) expected = halves(x, y);  // last row and column kept
      ASSERT_EQ(session->Pixel(x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(session->Pixel(99, 100), 4);
  EXPECT_EQ(session->Pixel(140, 100), 1);
}

// Every colour, mostly 0b1010 against 0b0101 (grey levels 3 and 13).
using plain_loops::Mixed;

// Over the large rectangles each option gives what its plain pixel loop
// gives.
TEST(Greys, LargeRectanglesMatchThePlainLoop) {
  for (int option = 0; option <= 2; ++option) {
    for (const plain_loops::Rectangle& r : plain_loops::kLargeRectangles) {
      auto session = Painted(Mixed);
      plain_loops::Canvas expected(
          [&](int x, int y) { return app::GetPicturePixel(session->app(), x, y); });
      plain_loops::Greys(expected, option, r.x1, r.y1, r.x2, r.y2, kFg, kBg);
      Mark(*session, option, {{r.x2, r.y2, r.x1, r.y1}});
      EXPECT_EQ(
          plain_loops::Differences([&](int x, int y) { return session->Pixel(x, y); }, expected),
          "")
          << "option " << option << ", " << r.name;
    }
  }
}

// The lower right corner of the whole window in four greys: 10 (0b1010)
// turns white, 5 (0b0101) black.
TEST(Greys, WholeWindowFourGreysCorner) {
  auto session = Greys(1, Mixed, {{0, 0, 639, 299}});
  EXPECT_EQ(testing_support::RegionText(session->machine().vga, 624, 292, 16, 8), R"(
FFFFFFFFFFFFFFFF
000870FFFFFFFFF0
00008F8FFFF00000
FF000FFFFF00087F
8FFF00FFF0000FF0
007F000FF008FF0F
F00FF00FF08FF07F
0F00F00FF0FF0FF0
)");
}

}  // namespace
