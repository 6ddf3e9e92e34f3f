// LUPA through the real main loop: the square's frame on the canvas window,
// the zoom panel, painting cells, the arrows and the redraws.
#include "tools/magnifier.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/picture_store.h"
#include "platform/planar.h"
#include "tests/tools/stroke_fixture.h"
#include "tools/tools.h"

namespace {

using namespace stroke_fixture;

using panel::kArrowDownY;
using panel::kArrowLeftX;
using panel::kArrowMiddleX;
using panel::kArrowMiddleY;
using panel::kArrowRightX;
using panel::kArrowUpY;
using panel::kZoomFirstCell;

constexpr int kLupaX = panel::kLupa.x, kLupaY = panel::kLupa.y;
constexpr int kScrollX = panel::kScrollDown.x;
constexpr int kScrollUpY = panel::kScrollUp.y, kScrollDownY = panel::kScrollDown.y;
constexpr int kForeground = 5;  // 0b0101

// The picture every test starts from: no two neighbours alike, so that a
// square shown one pixel off shows.
int PictureColour(int x, int row) {
  return (3 * x + 5 * row) % 16;
}

// A session started on the picture above, with the script still to come.
struct Magnifier {
  explicit Magnifier(const Script& script) : session(Script().Move(kRestX, kRestY)) {
    EXPECT_TRUE(session.Run());
    auto planes = platform::PlanesOf(session.app().state.planes->plane);
    for (int row = 0; row < 480; ++row) {
      for (int x = 0; x < 640; ++x) platform::SetPlanarPixel(planes, x, row, PictureColour(x, row));
    }
    app::RestoreCanvas(session.app());
    session.Continue(script);
  }
  const trackers::Tracker& Frame() { return session.app().state.trackers->Current(); }
  int Band() { return session.app().state.band; }
  const tools::MagnifierState& Origin() {
    return app::StateOf<tools::MagnifierState>(session.app(), tools::kMagnifier);
  }
  int PlanePixel(int x, int row) {
    return platform::GetPlanarPixel(
        platform::PlanesOf(std::as_const(session.app().state.planes->plane)), x, row);
  }
  Session session;
};

// Where the zoom panel first differs from the square whose first pixel is
// picture pixel (x0, row0), as text, or empty. The grid between cells is
// black.
std::string ZoomDifference(Magnifier& m, int x0, int row0) {
  for (int y = 321; y <= 469; ++y) {
    for (int x = 481; x <= 629; ++x) {
      const int i = (x - 481) / 5, j = (y - 321) / 5;
      const bool grid = (x - 481) % 5 == 4 || (y - 321) % 5 == 4;
      const int expected = grid ? 0 : PictureColour(x0 + i, row0 + j);
      const int seen = m.session.Pixel(x, y);
      if (seen != expected) {
        return "zoom " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(seen) +
               " != " + std::to_string(expected);
      }
    }
  }
  return "";
}

// The frame at the tracker's corners, XORed in colour 11 over the picture
// where it lies on the canvas window, and the rest of the canvas window
// plain picture.
std::string CanvasDifference(Magnifier& m) {
  const trackers::Tracker& f = m.Frame();
  const int top_row = 45 * m.Band();
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool on_frame = ((x == f.x1 || x == f.x2) && y >= f.y1 && y <= f.y2) ||
                            ((y == f.y1 || y == f.y2) && x >= f.x1 && x <= f.x2);
      const int expected = PictureColour(x, top_row + y) ^ (on_frame ? 11 : 0);
      if (m.session.Pixel(x, y) != expected) {
        return "canvas " + std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(m.session.Pixel(x, y)) + " != " + std::to_string(expected);
      }
    }
  }
  return "";
}

// The square's first pixel on the picture, from the frame.
struct Square {
  int x;
  int row;
};
Square Shown(Magnifier& m) {
  return {m.Frame().x1 + 1, 45 * m.Band() + m.Frame().y1 + 1};
}

Script Clicks(int x, int y, int n, Script script = Script()) {
  for (int i = 0; i < n; ++i) script.Click(x, y);
  return script;
}

Script Lupa() {
  return Script().Click(kLupaX, kLupaY);
}

TEST(Magnifier, CanvasClickPutsTheSquareThereAsFarAsItStaysInTheWindow) {
  struct Case {
    int x, y, ox, oy;
  };
  for (const Case c : {Case{639, 299, 610, 270}, Case{0, 0, 0, 0}, Case{300, 100, 300, 100},
                       Case{620, 50, 610, 50}, Case{40, 280, 40, 270}}) {
    const std::string what = std::to_string(c.x) + "," + std::to_string(c.y);
    Magnifier m(Lupa().Click(c.x, c.y).Move(kRestX, kRestY));
    EXPECT_EQ(m.Origin().x, c.ox) << what;
    EXPECT_EQ(m.Origin().y, c.oy) << what;
    EXPECT_EQ(m.Frame().x1, c.ox - 1) << what;
    EXPECT_EQ(m.Frame().y1, c.oy - 1) << what;
    EXPECT_EQ(ZoomDifference(m, c.ox, c.oy), "") << what;
    EXPECT_EQ(CanvasDifference(m), "") << what;
  }
}

// The arrows step 20 pixels and stop where the square still covers picture
// pixels, even above or below the canvas window.
TEST(Magnifier, ArrowsStepAndStopAtThePictureEdgesAtEveryBand) {
  struct Case {
    int band, arrow_x, arrow_y, ox, row;
  };
  for (const Case c :
       {Case{2, kArrowLeftX, kArrowUpY, 0, 0}, Case{0, kArrowRightX, kArrowDownY, 610, 450},
        Case{4, kArrowMiddleX, kArrowUpY, 10, 0}, Case{4, kArrowLeftX, kArrowDownY, 0, 450},
        Case{1, kArrowMiddleX, kArrowMiddleY, 10, 55}}) {
    const std::string what = "band " + std::to_string(c.band) + ", arrow " +
                             std::to_string(c.arrow_x) + "," + std::to_string(c.arrow_y);
    Magnifier m(Clicks(c.arrow_x, c.arrow_y, 40,
                       Clicks(kScrollX, kScrollDownY, c.band).Click(kLupaX, kLupaY))
                    .Move(kRestX, kRestY));
    EXPECT_EQ(Shown(m).x, c.ox) << what;
    EXPECT_EQ(Shown(m).row, c.row) << what;
    EXPECT_EQ(m.Origin().y, c.row - 45 * c.band) << what;
    EXPECT_EQ(ZoomDifference(m, c.ox, c.row), "") << what;
    EXPECT_EQ(CanvasDifference(m), "") << what;
  }
}

TEST(Magnifier, AtBandTwoTheUpperLeftArrowReachesOriginMinus90) {
  Magnifier m(Clicks(kArrowLeftX, kArrowUpY, 6, Clicks(kScrollX, kScrollDownY, 2, Lupa()))
                  .Move(kRestX, kRestY));
  EXPECT_EQ(m.Origin().x, 0);
  EXPECT_EQ(m.Origin().y, -90);
  EXPECT_EQ(ZoomDifference(m, 0, 0), "");
}

// A cell click paints the cell and its picture pixel; the panel's right and
// bottom edge rows are no cell.
TEST(Magnifier, ZoomClicksPaintTheCellUnderThePointerOnly) {
  struct Case {
    int x, y;
    bool paints;
    int i, j;
  };
  for (const Case c :
       {Case{480, 320, true, 0, 0}, Case{484, 324, true, 0, 0}, Case{485, 325, true, 1, 1},
        Case{629, 469, true, 29, 29}, Case{630, 400, false, 0, 0}, Case{550, 470, false, 0, 0}}) {
    const std::string what = std::to_string(c.x) + "," + std::to_string(c.y);
    Magnifier m(
        Lupa().Click(PaletteX(kForeground), kPaletteY).Click(c.x, c.y).Move(kRestX, kRestY));
    if (!c.paints) {
      EXPECT_EQ(ZoomDifference(m, 10, 10), "") << what;
      EXPECT_EQ(CanvasDifference(m), "") << what;
      continue;
    }
    const int x = 10 + c.i, y = 10 + c.j;
    ASSERT_NE(PictureColour(x, y), kForeground) << what;
    EXPECT_EQ(m.session.Pixel(x, y), kForeground) << what << ": the canvas pixel";
    for (int q = 0; q < 4; ++q) {
      for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(m.session.Pixel(481 + 5 * c.i + p, 321 + 5 * c.j + q), kForeground) << what;
      }
    }
    EXPECT_EQ(m.session.Pixel(485 + 5 * c.i, 321 + 5 * c.j), 0) << what << ": the grid";
    if (c.i < 29) {
      EXPECT_EQ(m.session.Pixel(486 + 5 * c.i, 321 + 5 * c.j), PictureColour(x + 1, y))
          << what << ": the next cell";
    }
  }
}

// The right button paints the background colour.
TEST(Magnifier, RightButtonPaintsTheBackgroundColour) {
  Magnifier m(Lupa()
                  .Click(PaletteX(10), kPaletteY, kRightButton)
                  .Click(kZoomFirstCell.x, kZoomFirstCell.y, kRightButton)
                  .Move(kRestX, kRestY));
  EXPECT_EQ(m.session.Pixel(10, 10), 10);
  EXPECT_EQ(m.session.Pixel(482, 322), 10);
}

// Below the canvas window the cell goes into the planes; scrolling down
// shows it.
TEST(Magnifier, PaintingBelowTheWindowChangesThePlanesOnlyUntilAScroll) {
  const Script down = Clicks(kArrowMiddleX, kArrowDownY, 16, Lupa());  // origin (10, 330)
  Magnifier plain(Script(down).Move(kRestX, kRestY));
  ASSERT_EQ(Shown(plain).row, 330);
  Magnifier m(Script(down)
                  .Click(PaletteX(kForeground), kPaletteY)
                  .Click(kZoomFirstCell.x, kZoomFirstCell.y)
                  .Move(kRestX, kRestY));
  EXPECT_EQ(FirstDifference(CanvasPixels(m.session), CanvasPixels(plain.session), 0), "");
  EXPECT_EQ(m.PlanePixel(10, 330), kForeground);
  EXPECT_EQ(m.session.Pixel(482, 322), kForeground);
  m.session.Continue(Script().Click(kScrollX, kScrollDownY).Move(kRestX, kRestY));
  ASSERT_EQ(m.Band(), 1);
  EXPECT_EQ(m.session.Pixel(10, 330 - 45), kForeground);
}

// Scrolling keeps the frame on the same picture pixels, and the zoom with it.
TEST(Magnifier, AfterAScrollTheFrameAndTheZoomStillMatch) {
  for (const int band : {1, 2, 4}) {
    Magnifier m(Clicks(kScrollX, kScrollDownY, band, Lupa().Click(100, 100)).Move(kRestX, kRestY));
    ASSERT_EQ(m.Band(), band);
    EXPECT_EQ(Shown(m).x, 100) << "band " << band;
    EXPECT_EQ(Shown(m).row, 100) << "band " << band;
    EXPECT_EQ(ZoomDifference(m, 100, 100), "") << "band " << band;
    EXPECT_EQ(CanvasDifference(m), "") << "band " << band;
  }
}

TEST(Magnifier, ChoosingLupaAgainShowsTheLastOrigin) {
  Magnifier m(Lupa().Click(200, 150).Click(kLapizX, kPanelY).Move(kRestX, kRestY));
  for (int y = 321; y <= 469; ++y) {
    for (int x = 481; x <= 629; ++x)
      ASSERT_EQ(m.session.Pixel(x, y), 0) << "blank " << x << "," << y;
  }
  m.session.Continue(Lupa().Move(kRestX, kRestY));
  EXPECT_EQ(Shown(m).x, 200);
  EXPECT_EQ(Shown(m).row, 150);
  EXPECT_EQ(ZoomDifference(m, 200, 150), "");
  EXPECT_EQ(CanvasDifference(m), "");
}

// An origin set at band 2 names rows above the picture at band 0: it is
// kept to the picture when LUPA is chosen there, instead of reading and
// writing rows -90 and below.
TEST(Magnifier, AStaleOriginIsKeptToThePictureWhenLupaIsChosen) {
  Magnifier m(Clicks(kArrowLeftX, kArrowUpY, 6, Clicks(kScrollX, kScrollDownY, 2, Lupa()))
                  .Click(kLapizX, kPanelY)
                  .Click(kScrollX, kScrollUpY)
                  .Click(kScrollX, kScrollUpY)
                  .Click(kLupaX, kLupaY)
                  .Click(PaletteX(kForeground), kPaletteY)
                  .Click(kZoomFirstCell.x, kZoomFirstCell.y)
                  .Move(kRestX, kRestY));
  ASSERT_EQ(m.Band(), 0);
  EXPECT_EQ(m.Origin().y, 0);
  EXPECT_EQ(Shown(m).row, 0);
  EXPECT_EQ(m.session.Pixel(0, 0), kForeground);
}

// Off the picture nothing is written and colour 0 is read.
TEST(Magnifier, PicturePixelsOffThePictureAreRefused) {
  Magnifier m(Script().Click(kScrollX, kScrollDownY).Move(kRestX, kRestY));
  app::App& app = m.session.app();
  const std::vector<int> canvas = CanvasPixels(m.session);
  for (const auto& [x, y] : {std::pair{0, -46}, std::pair{0, 435}, std::pair{-1, 10},
                             std::pair{640, 10}, std::pair{-1, -10}}) {
    app::PutPicturePixel(app, x, y, 9);
    EXPECT_EQ(app::GetPicturePixel(app, x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(FirstDifference(CanvasPixels(m.session), canvas, 0), "");
  EXPECT_EQ(app::GetPicturePixel(app, 0, -45), PictureColour(0, 0));
  EXPECT_EQ(app::GetPicturePixel(app, 639, 434), PictureColour(639, 479));
}

// A click steps once; a held arrow once more every 200 ms, so that a
// second's hold moves the square a few steps, not to the limit.
TEST(Magnifier, AHeldArrowRepeatsAtAHumanPace) {
  Magnifier click(Lupa().Click(kArrowRightX, kArrowMiddleY).Move(kRestX, kRestY));
  EXPECT_EQ(Shown(click).x, 30);
  Magnifier held(Lupa().Hold(kArrowRightX, kArrowMiddleY, kLeftButton, 1000).Move(kRestX, kRestY));
  EXPECT_GE(Shown(held).x, 10 + 20 * 5);
  EXPECT_LE(Shown(held).x, 10 + 20 * 6);
  EXPECT_EQ(ZoomDifference(held, Shown(held).x, 10), "");
}

// A button held still on the canvas window or on a cell redraws nothing
// after its first pass.
TEST(Magnifier, AButtonHeldStillRedrawsNothing) {
  struct Case {
    const char* what;
    int x, y;
    int first_row, last_row;  // rows its work would touch
  };
  for (const Case c : {Case{"canvas", 300, 100, 0, 299}, Case{"cell", 482, 322, 321, 324}}) {
    Magnifier m(Lupa().Click(PaletteX(kForeground), kPaletteY).Hold(c.x, c.y, kLeftButton, 1));
    platform::Vga& vga = m.session.machine().vga;
    vga.ClearChangedRows();
    m.session.Continue(Script().Hold(c.x, c.y, kLeftButton, 100));
    for (int row = c.first_row; row <= c.last_row; ++row) {
      EXPECT_FALSE(vga.RowChanged(row)) << c.what << ": row " << row;
    }
    for (int row = 0; row < 300; ++row)
      EXPECT_FALSE(vga.RowChanged(row)) << c.what << ": row " << row;
  }
}

// Undo puts the stored canvas back and the zoom follows it.
TEST(Magnifier, UndoRedrawsTheFrameAndTheZoom) {
  Magnifier m(Lupa()
                  .Click(PaletteX(kForeground), kPaletteY)
                  .Click(kZoomFirstCell.x, kZoomFirstCell.y)
                  .Click(panel::kUndo.x, panel::kUndo.y)
                  .Move(kRestX, kRestY));
  EXPECT_EQ(m.session.Pixel(10, 10), PictureColour(10, 10));
  EXPECT_EQ(ZoomDifference(m, 10, 10), "");
  EXPECT_EQ(CanvasDifference(m), "");
}

// The full view covers the zoom panel with the picture; the redraw after it
// brings back the frame and the zoom.
TEST(Magnifier, TheFullViewRedrawsTheFrameAndTheZoom) {
  Magnifier m(Clicks(kScrollX, kScrollDownY, 1, Lupa().Click(100, 100))
                  .Click(panel::kFullView.x, panel::kFullView.y)
                  .Move(450, 330)
                  .Click(450, 330)
                  .Move(kRestX, kRestY));
  EXPECT_EQ(Shown(m).row, 100);
  EXPECT_EQ(ZoomDifference(m, 100, 100), "");
  EXPECT_EQ(CanvasDifference(m), "");
}

}  // namespace
