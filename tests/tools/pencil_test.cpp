/*
 * Drives the pencil from scripted pointer input and checks the pixels or the random generator
 * state it leaves. A test builds a script that starts with PencilWith, adds presses or drags on
 * the canvas window, and hands it to a Session. After Run the pixels are read back directly,
 * through PaintedPixels as a bounding box, or compared whole with another run. Stamps cannot be
 * counted from overlapping pixels, so the pacing test counts the numbers drawn from the pencil's
 * generator instead.
 */
#include "tools/pencil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "tests/tools/stroke_fixture.h"
#include "tools/brush.h"
#include "tools/tools.h"

namespace {

using namespace stroke_fixture;

// Both colours must stay nonzero, since PaintedPixels takes 0 as unpainted. Together they set each
// of the four colour bits exactly once.
constexpr int kForeground = 5;   // 0b0101
constexpr int kBackground = 10;  // 0b1010

// The pencil with a brush shape, size and colour mode, and the colours above.
Script PencilWith(int shape, int size, int colour_mode = 0) {
  return Script()
      .Click(kLapizX, kPanelY, kRightButton)
      .Click(IconX(shape), IconY(0))
      .Click(IconX(size), IconY(1))
      .Click(IconX(colour_mode), IconY(2))
      .Click(kOptionsSiX, kOptionsSiY)
      .Click(PaletteX(kForeground), kPaletteY)
      .Click(PaletteX(kBackground), kPaletteY, kRightButton);
}

// The box starts inverted, so the first pixel sets all four sides. With nothing painted it stays
// at left 640, right -1, and one-sided bounds on it can pass; a check that some pixel exists has
// to go with them.
struct Painted {
  std::vector<std::pair<int, int>> pixels;
  int left = 640, top = 300, right = -1, bottom = -1;
  bool Has(int x, int y) const {
    return std::find(pixels.begin(), pixels.end(), std::pair{x, y}) != pixels.end();
  }
};

// Works only on a canvas that began at colour 0, and covers the canvas window's 300 rows, not the
// panel below.
Painted PaintedPixels(Session& session) {
  Painted p;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (session.Pixel(x, y) == 0) continue;
      p.pixels.emplace_back(x, y);
      p.left = std::min(p.left, x);
      p.right = std::max(p.right, x);
      p.top = std::min(p.top, y);
      p.bottom = std::max(p.bottom, y);
    }
  }
  return p;
}

// One stamp of each shape at sizes 0 and 8, by a single click at (px, py).
TEST(Pencil, EachShapeStampsItsBrushAboveAndLeftOfThePointer) {
  constexpr int px = 100, py = 100;
  for (int shape = 0; shape < 5; ++shape) {
    for (int s : {0, 8}) {
      Session session(PencilWith(shape, s).Click(px, py).Move(kRestX, kRestY));
      ASSERT_TRUE(session.Run());
      const Painted p = PaintedPixels(session);
      // The brush's reach from the pointer: 2 at size 0 and 18 at size 8, so the square covers 3 x
      // 3 = 9 or 19 x 19 = 361 pixels, both ends included.
      const int e = 2 * s + 2;
      const std::string what = "shape " + std::to_string(shape) + ", size " + std::to_string(s);
      for (const auto& [x, y] : p.pixels) ASSERT_EQ(session.Pixel(x, y), kForeground) << what;
      switch (shape) {
        case tools::kBrushSquare:
          EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>((e + 1) * (e + 1))) << what;
          EXPECT_EQ(p.left, px - e) << what;
          EXPECT_EQ(p.top, py - e) << what;
          EXPECT_EQ(p.right, px) << what;
          EXPECT_EQ(p.bottom, py) << what;
          break;
        // The disc reaches 2r = 2s + 4, two pixels further than e: at size 8, r is 10, the centre
        // is (90, 90) and the box runs from 80 to 100.
        case tools::kBrushDisc: {
          const int r = s + 2, cx = px - r, cy = py - r;
          EXPECT_EQ(p.left, cx - r) << what;
          EXPECT_EQ(p.right, cx + r) << what;
          EXPECT_EQ(p.top, cy - r) << what;
          EXPECT_EQ(p.bottom, cy + r) << what;
          EXPECT_TRUE(p.Has(cx, cy)) << what;
          EXPECT_FALSE(p.Has(cx - r, cy - r)) << what << ": a disc, not a square";
          break;
        }
        // Falling runs up and left from the pointer; rising runs from (px - e, py) up to (px, py -
        // e). The box may exceed the line by one pixel a side.
        case tools::kBrushFalling:
        case tools::kBrushRising:
          for (int i = 0; i <= e; ++i) {
            const int x = shape == tools::kBrushFalling ? px - i : px - e + i;
            EXPECT_TRUE(p.Has(x, py - i)) << what << " at step " << i;
          }
          EXPECT_GE(p.left, px - e - 1) << what;
          EXPECT_GE(p.top, py - e - 1) << what;
          EXPECT_LE(p.right, px + 1) << what;
          EXPECT_LE(p.bottom, py + 1) << what;
          break;
        // The dots are random and may coincide, so s + 1 is only an upper limit. At size 0 exactly
        // one pixel is left, somewhere in the 2 x 2 square ending at the pointer.
        case tools::kBrushSpray:
          EXPECT_GE(p.pixels.size(), 1u) << what;
          EXPECT_LE(p.pixels.size(), static_cast<std::size_t>(s + 1)) << what;
          EXPECT_GE(p.left, px - e + 1) << what;
          EXPECT_GE(p.top, py - e + 1) << what;
          EXPECT_LE(p.right, px) << what;
          EXPECT_LE(p.bottom, py) << what;
          break;
      }
    }
  }
}

TEST(Pencil, ButtonsChooseTheColourAndBothPaintTheForeground) {
  struct Case {
    int buttons;
    int colour;
  };
  // The left button decides: with it in the mask the foreground is painted, otherwise the
  // background, even for the middle button.
  for (const Case c :
       {Case{kLeftButton, kForeground}, Case{kRightButton, kBackground},
        Case{kLeftButton | kRightButton, kForeground}, Case{kMiddleButton, kBackground}}) {
    Session session(PencilWith(0, 0).Click(100, 100, c.buttons).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(session.Pixel(100, 100), c.colour) << "buttons " << c.buttons;
    // The far corner of the size 0 square, two pixels up and left of the pointer.
    EXPECT_EQ(session.Pixel(98, 98), c.colour) << "buttons " << c.buttons;
  }
}

// The largest brushes of every shape dragged along the canvas window's edges
// and corners, and beyond them: the panel is untouched.
TEST(Pencil, NothingIsPaintedOutsideTheCanvasWindow) {
  Script strokes;
  for (int x = 0; x <= 639; x += 13) strokes.Hold(x, 299, kLeftButton, 1);
  for (int y = 299; y >= 0; y -= 11) strokes.Hold(639, y, kRightButton, 1);
  for (int x = 639; x >= 0; x -= 17) strokes.Hold(x, 0, kLeftButton, 1);
  // The loops' steps miss some corners (the first ends at x = 637), so two are pressed explicitly.
  strokes.Hold(0, 0, kLeftButton, 30).Hold(639, 299, kLeftButton, 30);
  // One drag that leaves the window downwards: row 299 is its last, 300 and 305 belong to the
  // panel.
  strokes.Hold(320, 299, kLeftButton, 1)
      .Hold(320, 300, kLeftButton, 1)
      .Hold(320, 305, kLeftButton, 1);
  for (int shape = 0; shape < 5; ++shape) {
    // The same choices without strokes, so that any difference between the panels comes from the
    // strokes.
    Session plain(PencilWith(shape, 8).Move(kRestX, kRestY));
    ASSERT_TRUE(plain.Run());
    // Then appends to the script it is given, so each shape starts from a fresh one.
    Script script = PencilWith(shape, 8);
    Session session(Then(script, strokes).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(FirstDifference(PanelPixels(session), PanelPixels(plain), 300), "")
        << "shape " << shape;
    int corner = 0;
    // These 21 x 21 pixels are the reach of the largest disc (2 * 10 + 1) pressed at (639, 299).
    for (int y = 279; y < 300; ++y) {
      for (int x = 619; x < 640; ++x) corner += session.Pixel(x, y) != 0;
    }
    EXPECT_GT(corner, 0) << "shape " << shape << ": the corner stamp is cut, not dropped";
  }
}

// The random colours come from a generator seeded the same way on every
// run: the same strokes give the same picture, in several colours.
TEST(Pencil, ColourModeGivesTheSameSequenceOnEveryRun) {
  Script strokes;
  // Size 2 stamps are 7 pixels wide and lie 12 apart, so none covers another's colour.
  for (int i = 0; i < 40; ++i) strokes.Hold(50 + 12 * i, 60 + (i % 5) * 30, kLeftButton, 1);
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    Script script = PencilWith(0, 2, 1);
    Session session(Then(script, strokes).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const std::vector<int> canvas = CanvasPixels(session);
    if (run == 0) {
      first = canvas;
      // The blank canvas counts as one of the six colours.
      EXPECT_GE(std::set<int>(canvas.begin(), canvas.end()).size(), 6u);
    } else {
      EXPECT_EQ(FirstDifference(canvas, first, 0), "");
    }
  }
}

// How many numbers the pencil's generator gave since start-up.
int Draws(const std::minstd_rand& used) {
  // Replays a generator from seed 1 until its state equals the used one, so the pencil must seed
  // with 1 too. Comparing before stepping gives 0 for an untouched generator; -1 means no match
  // within 100000 steps.
  std::minstd_rand fresh{1};
  for (int n = 0; n < 100000; ++n) {
    if (fresh == used) return n;
    fresh();
  }
  return -1;
}

// Every new pointer position gets a stamp however quickly it comes; a
// pointer that stands still gets one every 10 ms, not one on every pass.
TEST(Pencil, StampsEveryNewPositionAndAPointerHeldStillAtAPace) {
  // Colour mode 1 makes each square stamp draw one number. The 25 positions last 1 ms each, so a
  // 10 ms pace applied to movement would give only about three.
  Script moving = PencilWith(0, 0, 1);
  for (int i = 0; i < 25; ++i) moving.Hold(100 + i, 100, kLeftButton, 1);
  Session moved(moving.Move(kRestX, kRestY));
  ASSERT_TRUE(moved.Run());
  EXPECT_EQ(Draws(app::StateOf<tools::PencilState>(moved.app(), tools::kPencil).random), 25);

  Session still(PencilWith(0, 0, 1).Hold(100, 100, kLeftButton, 200).Move(kRestX, kRestY));
  ASSERT_TRUE(still.Run());
  const int stamps = Draws(app::StateOf<tools::PencilState>(still.app(), tools::kPencil).random);
  // 200 ms at one stamp every 10 ms is 20, with one either way for where the passes fall.
  EXPECT_GE(stamps, 19);
  EXPECT_LE(stamps, 21);
}

}  // namespace
