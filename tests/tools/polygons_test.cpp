#include <gtest/gtest.h>

#include <vector>

#include "app/trackers/tracker_set.h"
#include "tests/tools/stroke_fixture.h"

namespace {

using namespace stroke_fixture;
using graphics::Point;

constexpr int kForeground = 5;   // 0b0101
constexpr int kBackground = 10;  // 0b1010

// The polygons tool chosen with a fill option, a line thickness, and the
// colours above.
Script PolygonsWith(int fill, int thickness) {
  return Script()
      .Click(kPoligonosX, kPanelY, kRightButton)
      .Click(IconX(fill), IconY(0))
      .Click(kOptionsSiX, kOptionsSiY)
      .Click(thickness == 3 ? kThickX : kThinX, kThicknessY)
      .Click(PaletteX(kForeground), kPaletteY)
      .Click(PaletteX(kBackground), kPaletteY, kRightButton);
}

// Left clicks at every vertex but the last, with the pointer moving between
// them, and a right click at the last.
Script Vertices(Script script, const std::vector<Point>& vertices) {
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    script.Click(vertices[i].x, vertices[i].y).Move(vertices[i].x + 1, vertices[i].y + 1);
  }
  return script.Click(vertices.back().x, vertices.back().y, kRightButton).Move(kRestX, kRestY);
}

// What the tool must draw: the outline closed by a line from the first
// vertex to the last, or the filled polygon.
std::vector<int> Expected(const std::vector<Point>& vertices, int fill, int thickness) {
  ReferenceCanvas reference;
  graphics::Graphics& g = reference.g;
  g.setcolor(kForeground);
  g.setlinestyle(graphics::kSolidLine, 0, thickness);
  g.setfillstyle(graphics::kSolidFill, kBackground);
  if (fill == 1) {
    g.fillpoly(vertices);
  } else {
    g.drawpoly(vertices);
    g.line(vertices.front().x, vertices.front().y, vertices.back().x, vertices.back().y);
  }
  return reference.CanvasPixels();
}

TEST(Polygons, ClicksDrawTheClosedOrFilledPolygon) {
  struct Case {
    const char* what;
    int fill;
    int thickness;
    std::vector<Point> vertices;
  };
  const Case cases[] = {
      {"a click and a right click: the segment", 0, 1, {{40, 40}, {200, 90}}},
      {"outline closed by a line", 0, 1, {{100, 50}, {300, 60}, {250, 200}, {90, 150}}},
      {"closing line three pixels wide", 0, 3, {{100, 50}, {300, 60}, {250, 200}}},
      {"filled", 1, 1, {{320, 20}, {500, 100}, {450, 280}, {330, 200}}},
      {"filled, thick outline", 1, 3, {{20, 290}, {60, 10}, {200, 150}}},
  };
  for (const Case& c : cases) {
    Session session(Vertices(PolygonsWith(c.fill, c.thickness), c.vertices));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.app().state.drag_state, trackers::kDragIdle) << c.what;
    EXPECT_EQ(FirstDifference(CanvasPixels(session), Expected(c.vertices, c.fill, c.thickness), 0),
              "")
        << c.what;
  }
}

// The first click gives two vertices, 48 more give 50; further clicks add
// none and the last vertex goes on following, to the right click's place.
TEST(Polygons, FiftyVerticesAtMost) {
  std::vector<Point> clicks;
  for (int i = 0; i < 60; ++i) clicks.push_back({20 + 10 * i, i % 2 == 0 ? 40 : 120});
  Script script = PolygonsWith(0, 1);
  for (const Point& p : clicks) script.Click(p.x, p.y).Move(p.x, p.y + 5);
  Session session(script);
  ASSERT_TRUE(session.Run());
  const trackers::PolygonTracker& tracker = session.app().state.trackers->Polygon();
  EXPECT_EQ(tracker.count, 50);
  EXPECT_EQ(tracker.points[49].x, clicks.back().x);
  EXPECT_EQ(tracker.points[49].y, clicks.back().y + 5);

  ASSERT_FALSE(session.Continue(Script().Click(300, 250, kRightButton).Move(kRestX, kRestY)));
  std::vector<Point> drawn(clicks.begin(), clicks.begin() + 49);
  drawn.push_back({300, 250});
  EXPECT_EQ(FirstDifference(CanvasPixels(session), Expected(drawn, 0, 1), 0), "");
}

// Row by row, a filled convex polygon is one run from its left outline to
// its right one: no background pixel between the fill and the outline.
TEST(Polygons, FilledPolygonLeavesNoGapAgainstItsOutline) {
  const std::vector<std::vector<Point>> shapes = {
      {{100, 20}, {260, 60}, {280, 200}, {150, 270}, {60, 150}},
      {{400, 10}, {630, 290}, {380, 200}},
      {{10, 10}, {11, 280}, {40, 150}},
  };
  for (int thickness : {1, 3}) {
    for (const auto& shape : shapes) {
      Session session(Vertices(PolygonsWith(1, thickness), shape));
      ASSERT_TRUE(session.Run());
      int filled = 0;
      for (int y = 0; y < 300; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < 640; ++x) {
          if (session.Pixel(x, y) == 0) continue;
          if (left < 0) left = x;
          right = x;
        }
        for (int x = left; left >= 0 && x <= right; ++x) {
          const int p = session.Pixel(x, y);
          ASSERT_TRUE(p == kForeground || p == kBackground)
              << "thickness " << thickness << ": gap at " << x << "," << y;
          filled += p == kBackground;
        }
      }
      EXPECT_GT(filled, 0);
    }
  }
}

// Clicks on the canvas window's edges and beyond it, both buttons, the
// middle button, a panel click or a scroll in the middle of a polygon:
// nothing reaches the panel and no rubber band is left once it is drawn.
TEST(Polygons, BadInputStaysInTheCanvasAndLeavesNoOutline) {
  const Script inputs[] = {
      Script().Click(0, 0).Click(639, 0).Click(639, 299).Click(0, 299, kRightButton),
      Script().Click(320, 299).Click(320, 300).Click(320, 305).Click(0, 150).Click(639, 150,
                                                                                   kRightButton),
      Script()
          .Click(100, 100)
          .Click(200, 100, kLeftButton | kRightButton)
          .Click(250, 150, kRightButton),
      Script().Click(100, 100).Click(200, 120).Click(300, 140, kMiddleButton),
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
  for (int fill : {0, 1}) {
    Session plain(PolygonsWith(fill, 3).Move(kRestX, kRestY));
    ASSERT_TRUE(plain.Run());
    const std::vector<int> panel = PanelPixels(plain);
    int n = 0;
    for (const Script& input : inputs) {
      Script script = PolygonsWith(fill, 3);
      Then(script, input);
      Session session(
          Then(script, Script().Click(PaletteX(kForeground), kPaletteY)).Move(kRestX, kRestY));
      ASSERT_TRUE(session.Run());
      const app::AppState& s = session.app().state;
      EXPECT_EQ(s.drag_state, trackers::kDragIdle) << "input " << n;
      EXPECT_FALSE(s.trackers->Polygon().visible) << "input " << n;
      EXPECT_EQ(FirstDifference(PanelPixels(session), panel, 300), "") << "input " << n;
      for (int p : CanvasPixels(session)) {
        ASSERT_TRUE(p == 0 || p == kForeground || p == kBackground || p == 3)
            << "fill " << fill << ", input " << n << ": XOR left, colour " << p;
      }
      ++n;
    }
  }
}

}  // namespace
