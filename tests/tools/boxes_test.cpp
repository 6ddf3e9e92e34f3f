#include "tools/boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/viewports.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tools/dither.h"
#include "tools/tools.h"

namespace {

using platform::kLeftButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace options = testing_support::options;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kCuadrosX = panel::kCuadros.x, kCuadrosY = panel::kCuadros.y;
constexpr int kForeground = 10;  // 0b1010 against 0b0101, so a plane swap shows
constexpr int kBackground = 5;

struct Box {
  int x1, y1, x2, y2;
};

// The box tool chosen, the colours and the fill option set, then each box
// drawn with its three clicks (the third anywhere in the canvas window).
std::unique_ptr<Session> DrawBoxes(int option, const std::vector<Box>& boxes,
                                   int pattern = graphics::kSolidFill) {
  auto session = std::make_unique<Session>(Script().Click(kCuadrosX, kCuadrosY).Move(300, 100));
  EXPECT_TRUE(session->Run());
  app::AppState& s = session->app().state;
  s.foreground_colour = kForeground;
  s.background_colour = kBackground;
  s.fill_pattern = static_cast<app::Int16>(pattern);
  app::StateOf<tools::BoxesState>(session->app(), tools::kBoxes).box_fill_option =
      static_cast<app::Int16>(option);
  Script clicks;
  for (const Box& b : boxes)
    clicks.Click(b.x1, b.y1).Move(b.x2, b.y2).Click(b.x2, b.y2).Click(5, 5);
  session->Continue(clicks.Move(kRestX, kRestY));
  return session;
}

// The region x..x+w-1, y..y+h-1 as text, one hex digit a pixel.
std::string Region(const Session& session, int x, int y, int w, int h) {
  std::string text;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) text += "0123456789abcdef"[session.Pixel(col, row)];
    text += '\n';
  }
  return text;
}

bool SameCanvas(const Session& a, const Session& b) {
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
        return false;
      }
    }
  }
  return true;
}

TEST(DitherMatrix, HoldsEachThresholdOnceInTheBayerOrder) {
  std::set<int> values;
  for (const auto& row : tools::DitherMatrix) values.insert(row.begin(), row.end());
  EXPECT_EQ(values.size(), 64u);
  EXPECT_EQ(*values.begin(), 1);
  EXPECT_EQ(*values.rbegin(), 64);
  const int along_y[] = {1, 33, 9, 41, 3, 35, 11, 43};
  const int along_x[] = {1, 49, 13, 61, 4, 52, 16, 64};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(tools::DitherMatrix[0][i], along_y[i]) << "x = 0, y = " << i;
    EXPECT_EQ(tools::DitherMatrix[i][0], along_x[i]) << "x = " << i << ", y = 0";
  }
}

// Scrolling can move a shape above the canvas window: a negative coordinate
// still finds its cell, the one of its non-negative remainder.
TEST(DitherMatrix, NegativeCoordinatesReadTheirRemainderCell) {
  EXPECT_EQ(tools::DitherThreshold(-1, -1), tools::DitherMatrix[7][7]);
  EXPECT_EQ(tools::DitherThreshold(-45, 3), tools::DitherMatrix[3][3]);
  EXPECT_EQ(tools::DitherThreshold(8, -16), tools::DitherMatrix[0][0]);
}

TEST(DitherQuota, UnsignedSixteenBitArithmetic) {
  struct Case {
    int a, b, quota;
  };
  const Case cases[] = {
      {0, 5, 0},    {5, 0, 65},  {1, 1, 32},   {32, 32, 32},
      {639, 0, 65}, {1, 638, 0}, {638, 1, 64}, {16, -1, 69},  // the greys' weights: always colourA
      {3, -3, 0},                                             // a sum of 0 must not divide
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::DitherQuota(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b)),
              c.quota)
        << c.a << " : " << c.b;
  }
}

// Pixels off the canvas window are clipped, including negative ones.
TEST(DitherPixel, WritesOnlyInsideTheCanvasWindow) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  app::App& app = session.app();
  const std::vector<std::uint8_t> before(app.machine.vga.PlaneData(0),
                                         app.machine.vga.PlaneData(0) + platform::kPlaneBytes);
  app::SetCanvasViewport(app.g);
  for (int y : {-8, -1, 300, 301}) {
    for (int x : {-9, -1, 0, 639, 640}) tools::DitherPixel(app.g, x, y, 15, 15, 1, 1);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), app.machine.vga.PlaneData(0)));
  tools::DitherPixel(app.g, 8, 0, 9, 6, 1, 1);  // Q = 32 > 1
  tools::DitherPixel(app.g, 9, 0, 9, 6, 1, 1);  // Q = 32 < 49
  tools::DitherPixel(app.g, 10, 0, 9, 6, 0, 0);
  EXPECT_EQ(session.Pixel(8, 0), 9);
  EXPECT_EQ(session.Pixel(9, 0), 6);
  EXPECT_EQ(session.Pixel(10, 0), 6);
}

// Each fill option: what is inside, and whether the outline is drawn (only
// for the even options).
TEST(Boxes, EachFillOptionFillsAndOutlinesAsItSays) {
  struct Case {
    int option;
    int inside;  // -1: a gradient, checked below
    bool outline;
  };
  const Case cases[] = {
      {0, 0, true},  {1, kBackground, false}, {2, kBackground, true}, {3, -1, false},
      {4, -1, true}, {5, -1, false},          {6, -1, true},
  };
  for (const Case& c : cases) {
    auto run = DrawBoxes(c.option, {{100, 100, 140, 120}});
    const Session& s = *run;
    if (c.inside >= 0) {
      EXPECT_EQ(s.Pixel(120, 110), c.inside) << "option " << c.option;
    }
    // The middle of the top edge: foreground outline, else what the fill puts there.
    const int top = s.Pixel(120, 100);
    const int bottom_right = s.Pixel(140, 120);
    if (c.outline) {
      EXPECT_EQ(top, kForeground) << "option " << c.option;
      EXPECT_EQ(bottom_right, kForeground) << "option " << c.option;
    } else {
      // Options 1 and 5 fill the bottom-right corner with the background
      // colour; 3 too, since the right column is all background.
      EXPECT_EQ(bottom_right, kBackground) << "option " << c.option;
    }
    EXPECT_EQ(s.Pixel(99, 110), 0) << "option " << c.option;
    EXPECT_EQ(s.Pixel(141, 110), 0) << "option " << c.option;
  }
}

TEST(Boxes, BarTakesThePatternInTheBackgroundColour) {
  auto run = DrawBoxes(1, {{8, 8, 23, 15}}, graphics::kHatchFill);
  EXPECT_EQ(Region(*run, 8, 8, 16, 8),
            "5555555555555555\n"
            "5000000050000000\n"
            "5000000050000000\n"
            "5000000050000000\n"
            "5000000050000000\n"
            "5000000050000000\n"
            "5000000050000000\n"
            "5000000050000000\n");
}

// The dither cells exactly: rows and columns of the matrix the right way
// round, weights from the box's edges, colourA the background colour.
TEST(Boxes, HorizontalGradientPixels) {
  auto run = DrawBoxes(3, {{8, 8, 23, 15}});
  EXPECT_EQ(Region(*run, 8, 8, 16, 8),
            "aaaa5a5a5a5a5555\n"
            "aaaaa5aa55a55555\n"
            "aa5a5a5a5a5a5a55\n"
            "aaaaaaa5a5555555\n"
            "aaaa5a5a5a5a5555\n"
            "aaaaa5aaa5a55555\n"
            "aa5a5a5a5a5a5a55\n"
            "aaaaaaa5a5555555\n");
}

// A one-pixel-wide horizontal gradient has a = b = 0 everywhere, so does a
// one-pixel-high vertical one: all foreground.
TEST(Boxes, GradientOnePixelAcrossIsAllForeground) {
  struct Case {
    int option;
    Box box;
  };
  const Case cases[] = {{3, {200, 50, 200, 120}}, {5, {150, 80, 260, 80}}};
  for (const Case& c : cases) {
    auto run = DrawBoxes(c.option, {c.box});
    for (int y = c.box.y1; y <= c.box.y2; ++y) {
      for (int x = c.box.x1; x <= c.box.x2; ++x) {
        ASSERT_EQ(run->Pixel(x, y), kForeground)
            << "option " << c.option << " at " << x << ", " << y;
      }
    }
  }
}

// The first edge is all foreground, the last all background.
TEST(Boxes, GradientEdgesTakeTheTwoColours) {
  for (int option : {3, 5}) {
    auto run = DrawBoxes(option, {{100, 40, 180, 140}});
    for (int i = 0; i <= 100; ++i) {
      const int along = option == 3 ? 40 + i : 100 + i * 80 / 100;
      const int first = option == 3 ? run->Pixel(100, along) : run->Pixel(along, 40);
      const int last = option == 3 ? run->Pixel(180, along) : run->Pixel(along, 140);
      ASSERT_EQ(first, kForeground) << "option " << option << ", step " << i;
      ASSERT_EQ(last, kBackground) << "option " << option << ", step " << i;
    }
  }
}

// The corners are ordered before the gradient, so a box drawn from its
// lower-right corner gives the same picture.
TEST(Boxes, ReversedCornersGiveTheSamePicture) {
  for (int option = 1; option <= 6; ++option) {
    auto forward = DrawBoxes(option, {{100, 50, 300, 200}});
    auto backward = DrawBoxes(option, {{300, 200, 100, 50}});
    EXPECT_TRUE(SameCanvas(*forward, *backward)) << "option " << option;
  }
}

// Where a = b the quota is 32: the background colour takes exactly the 31
// cells whose threshold is below 32. Eight boxes, one a row band, put the
// middle column on each x mod 8.
TEST(Boxes, MiddleOfAGradientTakesTheBackgroundAtThirtyOneCells) {
  std::vector<Box> boxes;
  for (int k = 0; k < 8; ++k) boxes.push_back({100 + k, 16 * k + 8, 164 + k, 16 * k + 15});
  auto run = DrawBoxes(3, boxes);
  int background = 0;
  for (int k = 0; k < 8; ++k) {
    for (int y = 16 * k + 8; y <= 16 * k + 15; ++y)
      background += run->Pixel(132 + k, y) == kBackground;
  }
  EXPECT_EQ(background, 31);
}

// The tool's gradient, drawn a row at a time, against the pixel-by-pixel
// definition with DitherPixel over the whole box (clipped by putpixel),
// including boxes that reach the canvas window's edges.
TEST(Boxes, GradientMatchesDitherPixelEverywhere) {
  const Box boxes[] = {
      {0, 0, 639, 299}, {3, 7, 4, 290}, {630, 1, 639, 9}, {17, 250, 400, 299}, {333, 100, 334, 101},
  };
  for (int option = 3; option <= 6; ++option) {
    for (const Box& b : boxes) {
      auto tool = DrawBoxes(option, {b});
      Session reference(Script().Click(kCuadrosX, kCuadrosY).Move(kRestX, kRestY));
      ASSERT_TRUE(reference.Run());
      graphics::Graphics& g = reference.app().g;
      app::SetCanvasViewport(g);
      for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) {
          const bool horizontal = option <= 4;
          const int a = horizontal ? x - b.x1 : y - b.y1;
          const int w = horizontal ? b.x2 - x : b.y2 - y;
          tools::DitherPixel(g, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                             kBackground, kForeground, static_cast<std::int16_t>(a),
                             static_cast<std::int16_t>(w));
        }
      }
      if (option % 2 == 0) {
        g.setcolor(kForeground);
        g.rectangle(b.x1, b.y1, b.x2, b.y2);
      }
      EXPECT_TRUE(SameCanvas(*tool, reference))
          << "option " << option << " box " << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
    }
  }
}

// A box held while the window scrolls one band down reaches the gradient
// with a negative top; the part on the canvas window is what the
// pixel-by-pixel definition gives, and nothing is drawn off it.
TEST(Boxes, GradientScrolledPartlyAboveTheWindow) {
  for (int option : {3, 5, 6}) {
    auto tool = std::make_unique<Session>(Script().Click(kCuadrosX, kCuadrosY).Move(300, 100));
    ASSERT_TRUE(tool->Run());
    app::AppState& s = tool->app().state;
    s.foreground_colour = kForeground;
    s.background_colour = kBackground;
    app::StateOf<tools::BoxesState>(tool->app(), tools::kBoxes).box_fill_option =
        static_cast<app::Int16>(option);
    tool->Continue(Script()
                       .Click(100, 20)
                       .Move(200, 100)
                       .Click(200, 100)
                       .Click(panel::kScrollDown.x, panel::kScrollDown.y)  // the box moves up by 45
                       .Move(300, 150)
                       .Click(300, 150)
                       .Move(kRestX, kRestY));
    ASSERT_EQ(s.band, 1);
    Session reference(Script().Click(kCuadrosX, kCuadrosY).Move(kRestX, kRestY));
    ASSERT_TRUE(reference.Run());
    graphics::Graphics& g = reference.app().g;
    app::SetCanvasViewport(g);
    for (int y = -25; y <= 55; ++y) {
      for (int x = 100; x <= 200; ++x) {
        const bool horizontal = option <= 4;
        tools::DitherPixel(g, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                           kBackground, kForeground,
                           static_cast<std::int16_t>(horizontal ? x - 100 : y + 25),
                           static_cast<std::int16_t>(horizontal ? 200 - x : 55 - y));
      }
    }
    if (option == 6) {
      g.setcolor(kForeground);
      g.rectangle(100, -25, 200, 55);
    }
    EXPECT_TRUE(SameCanvas(*tool, reference)) << "option " << option;
  }
}

// A box over the whole canvas window, hatched and outlined, and a
// horizontal gradient with its outline: the corners, where a box cut short
// of the window's edges or drawn in swapped planes shows.
TEST(Boxes, WholeWindowCorners) {
  auto hatched = DrawBoxes(2, {{639, 299, 0, 0}}, graphics::kHatchFill);
  EXPECT_EQ(testing_support::RegionText(hatched->machine().vga, 0, 0, 16, 8), R"(
AAAAAAAAAAAAAAAA
A000000050000000
A000000050000000
A000000050000000
A000000050000000
A000000050000000
A000000050000000
A000000050000000
)");
  EXPECT_EQ(testing_support::RegionText(hatched->machine().vga, 624, 292, 16, 8), R"(
500000005000000A
500000005000000A
500000005000000A
500000005000000A
555555555555555A
500000005000000A
500000005000000A
AAAAAAAAAAAAAAAA
)");
  auto gradient = DrawBoxes(4, {{0, 0, 639, 299}});
  EXPECT_EQ(testing_support::RegionText(gradient->machine().vga, 624, 292, 16, 8), R"(
555A55555555555A
555555555555555A
555555555555555A
555555555555555A
5555555A5555555A
555555555555555A
555555555555555A
AAAAAAAAAAAAAAAA
)");
}

// The square option: the corner lies in the pointer's quadrant, the side the
// smaller difference.
TEST(Boxes, SquareOptionDrawsASquare) {
  Session session(Script()
                      .Click(kCuadrosX, kCuadrosY, kRightButton)
                      .Click(options::Icon(1, 1).x, options::Icon(1, 1).y)
                      .Click(options::kSi.x, options::kSi.y)
                      .Click(100, 100)
                      .Move(110, 70)
                      .Click(110, 70)
                      .Click(5, 5)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.Pixel(100, 90), 15);
  EXPECT_EQ(session.Pixel(110, 90), 15);
  EXPECT_EQ(session.Pixel(110, 100), 15);
  EXPECT_EQ(session.Pixel(110, 95), 15);
  EXPECT_EQ(session.Pixel(110, 89), 0);
  EXPECT_EQ(session.Pixel(110, 70), 0);
}

}  // namespace
