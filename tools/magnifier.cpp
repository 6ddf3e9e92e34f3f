// The magnifier: a frame of 30 x 30 picture pixels shown five times larger
// in the zoom panel, where a click paints a cell.
#include "tools/magnifier.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/app.h"
#include "app/mouse.h"
#include "app/panel_layout.h"
#include "app/picture_store.h"
#include "app/tool.h"
#include "app/viewports.h"
#include "app/widgets/region.h"
#include "graphics/saved_state.h"
#include "platform/mouse_driver.h"
#include "platform/timer.h"
#include "platform/vga.h"
#include "tools/tools.h"

namespace tools {
namespace {

using trackers::TrackerKind;

// Each picture pixel of the square is a cell of 5 x 5 screen pixels: 4 x 4
// in the cell's colour and one row and column of the panel's black grid.
constexpr int kCellSize = 5;
constexpr int kCellPixels = 4;
constexpr int kSide = 30;  // picture pixels a side
constexpr int kFrameColour = 11;
// The inside of the zoom panel, every cell and the grid between them.
constexpr int kZoomLeft = app::layout::kZoomPanel.x1 + 1;  // 481
constexpr int kZoomTop = app::layout::kZoomPanel.y1 + 1;   // 321
constexpr int kZoomSize = kSide * kCellSize - 1;           // 149
// The highest origin that keeps the square inside the canvas window, and
// the picture's last row at which the square may start.
constexpr int kLastOriginX = platform::kScreenWidth - kSide;            // 610
constexpr int kLastOriginY = app::kCanvasRows - kSide;                  // 270
constexpr int kLastPictureOriginRow = platform::kScreenHeight - kSide;  // 450
// The arrow pad: left of kArrowLeftEnd or above kArrowTopEnd moves left or
// up, right of kArrowRightStart or below kArrowBottomStart right or down.
constexpr int kArrowLeftEnd = 435;
constexpr int kArrowRightStart = 450;
constexpr int kArrowTopEnd = 375;
constexpr int kArrowBottomStart = 390;
constexpr int kArrowStep = 20;
// A held arrow moves the square once more this often, as the scroll control
// moves the window: on the PC the program was made for, a step and its zoom
// took about this long; here they take microseconds, and a click would run
// to the limit.
constexpr std::uint64_t kArrowRepeatMs = 200;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<MagnifierState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Rect;
}

// The origin kept to the picture: columns 0..610, and the rows of the
// current band that start a square within picture rows 0..479.
struct Origin {
  int x;
  int y;
};
Origin ClampToPicture(const app::App& app, int x, int y) {
  const int band_top = app::kBandRows * app.state.band;
  return {std::clamp(x, 0, kLastOriginX),
          std::clamp(y, -band_top, kLastPictureOriginRow - band_top)};
}

// The frame around the square at (x, y), clipped to the canvas window, and
// the zoom of it. A square already framed there is left as it is, so that a
// button held still redraws nothing.
void MoveSquare(app::App& app, int x, int y) {
  app::AppState& s = app.state;
  MagnifierState& origin = app::StateOf<MagnifierState>(app, kMagnifier);
  origin.x = static_cast<std::int16_t>(x);
  origin.y = static_cast<std::int16_t>(y);
  trackers::Tracker& frame = s.trackers->Current();
  if (frame.visible && frame.x1 == x - 1 && frame.y1 == y - 1) return;
  app::MouseHideGuard hidden(app.mouse);
  graphics::SavedState saved(app.g);
  app::SetCanvasViewport(app.g);
  frame.SetVisibly(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1),
                   static_cast<std::int16_t>(x + kSide), static_cast<std::int16_t>(y + kSide),
                   kFrameColour);
  if (!frame.visible) frame.Show();
  app::SetScreenViewport(app.g);
  DrawZoom(app);
}

void ShowFrame(app::App& app) {
  app::CanvasViewport canvas(app.g);
  app.state.trackers->Current().Show();
}

// A frame that no longer lies on picture rows 0..479 (the band changed
// under it while the picture was replaced) is moved back onto them.
void KeepFrameOnPicture(app::App& app) {
  const trackers::Tracker& frame = app.state.trackers->Current();
  const Origin o = ClampToPicture(app, frame.x1 + 1, frame.y1 + 1);
  if (o.x != frame.x1 + 1 || o.y != frame.y1 + 1) {
    MoveSquare(app, o.x, o.y);
  } else {
    graphics::SavedState saved(app.g);
    app::SetScreenViewport(app.g);
    DrawZoom(app);
  }
}

// The origin may have been set at another band: it is kept to this band's
// picture rows before the frame is drawn there.
void Chosen(app::App& app) {
  const MagnifierState& origin = app::StateOf<MagnifierState>(app, kMagnifier);
  const Origin o = ClampToPicture(app, origin.x, origin.y);
  MoveSquare(app, o.x, o.y);
}

void Left(app::App& app) {
  app.g.setfillstyle(graphics::kSolidFill, 0);
  app.g.bar(kZoomLeft, kZoomTop, kZoomLeft + kZoomSize - 1, kZoomTop + kZoomSize - 1);
}

void CanvasReverted(app::App& app) {
  ShowFrame(app);
  KeepFrameOnPicture(app);
}

void ScreenRedrawn(app::App& app) {
  KeepFrameOnPicture(app);
}

// Any button puts the square's corner at the pointer, as far as the square
// stays in the canvas window; dragging moves it along.
void OnCanvas(app::App& app, int x, int y, int) {
  const Origin o = ClampToPicture(app, std::min(x, kLastOriginX), std::min(y, kLastOriginY));
  MoveSquare(app, o.x, o.y);
}

// Paints the cell under the pointer and the picture pixel it shows, on the
// screen or in the planes. A cell that already shows the colour is left
// alone, so a button held still costs nothing.
void PaintCell(app::App& app, int x, int y, int buttons) {
  const app::AppState& s = app.state;
  const int colour = (buttons & platform::kLeftButton) ? s.foreground_colour : s.background_colour;
  const trackers::Tracker& frame = s.trackers->Current();
  const int column = frame.x1 + (x - app::layout::kZoomPanel.x1) / kCellSize + 1;
  const int row = frame.y1 + (y - app::layout::kZoomPanel.y1) / kCellSize + 1;
  if (app::GetPicturePixel(app, column, row) == colour) return;
  app::MouseHideGuard hidden(app.mouse);
  const int left = x - x % kCellSize + 1;
  const int top = y - y % kCellSize + 1;
  app.g.setfillstyle(graphics::kSolidFill, colour);
  app.g.bar(left, top, left + kCellPixels - 1, top + kCellPixels - 1);
  app::PutPicturePixel(app, column, row, colour);
}

// Twenty pixels a step toward the arrow under the pointer; a click steps
// once, a held button once more every kArrowRepeatMs.
void StepSquare(app::App& app, int x, int y) {
  const trackers::Tracker& frame = app.state.trackers->Current();
  int ox = frame.x1 + 1;
  int oy = frame.y1 + 1;
  if (x < kArrowLeftEnd) ox -= kArrowStep;
  if (x > kArrowRightStart) ox += kArrowStep;
  if (y < kArrowTopEnd) oy -= kArrowStep;
  if (y > kArrowBottomStart) oy += kArrowStep;
  const Origin o = ClampToPicture(app, ox, oy);
  MoveSquare(app, o.x, o.y);
  const std::uint64_t started = app.machine.timer.Milliseconds();
  app.machine.timer.RunAgainAt(started + kArrowRepeatMs);
  while (app.mouse.MousePressed() && app.machine.timer.Milliseconds() - started < kArrowRepeatMs) {
  }
}

// The zoom panel's right and bottom edge rows belong to no cell.
bool PanelPress(app::App& app, int x, int y, int buttons) {
  if (widgets::InRegion(app::layout::kZoomPanel, x, y) && x != app::layout::kZoomPanel.x2 &&
      y != app::layout::kZoomPanel.y2) {
    PaintCell(app, x, y, buttons);
    return true;
  }
  if (!widgets::InRegion(app::layout::kMagnifierArrows, x, y)) return false;
  StepSquare(app, x, y);
  return true;
}

bool PanelPixel(const app::App& app, int x, int y, int& column, int& row) {
  if (!widgets::InRegion(app::layout::kZoomPanel, x, y)) return false;
  const trackers::Tracker& frame = app.state.trackers->Current();
  column = frame.x1 + (x - app::layout::kZoomPanel.x1) / kCellSize + 1;
  row =
      app::kBandRows * app.state.band + frame.y1 + (y - app::layout::kZoomPanel.y1) / kCellSize + 1;
  return true;
}

// The zoom as one image of the panel's inside: per cell row, four rows of
// cells and one of the black grid. One putimage writes it where 900 bars
// would each go through the library.
constexpr int kImageRowBytes = (kZoomSize + 7) / 8;  // 19
constexpr int kImageHeaderBytes = 4;
constexpr std::size_t kImageBytes =
    kImageHeaderBytes + static_cast<std::size_t>(kZoomSize) * 4 * kImageRowBytes + 2;

// The image bits of cell i's four pixels: a byte of the row and the next.
struct CellBits {
  std::uint8_t byte;
  std::uint8_t first;
  std::uint8_t second;
};
constexpr std::array<CellBits, kSide> MakeCellBits() {
  std::array<CellBits, kSide> table{};
  for (int i = 0; i < kSide; ++i) {
    const int byte = kCellSize * i / 8;
    unsigned bits = 0;  // 16 bits from the first byte's leftmost pixel
    for (int p = 0; p < kCellPixels; ++p) bits |= 0x8000u >> (kCellSize * i + p - 8 * byte);
    table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(byte),
                                          static_cast<std::uint8_t>(bits >> 8),
                                          static_cast<std::uint8_t>(bits & 0xFF)};
  }
  return table;
}
constexpr std::array<CellBits, kSide> kCellBits = MakeCellBits();

}  // namespace

void DrawZoom(app::App& app) {
  const trackers::Tracker& frame = app.state.trackers->Current();
  std::array<std::uint8_t, kImageBytes> image{};
  image[0] = static_cast<std::uint8_t>((kZoomSize - 1) & 0xFF);
  image[1] = static_cast<std::uint8_t>((kZoomSize - 1) >> 8);
  image[2] = image[0];
  image[3] = image[1];
  constexpr std::size_t kImageRow = 4 * kImageRowBytes;
  for (int j = 0; j < kSide; ++j) {
    // One spare byte: the last cell's second byte mask is empty.
    std::array<std::uint8_t, kImageRow + 1> row{};
    for (int i = 0; i < kSide; ++i) {
      const int colour = app::GetPicturePixel(app, frame.x1 + 1 + i, frame.y1 + 1 + j);
      const CellBits& bits = kCellBits[static_cast<std::size_t>(i)];
      for (int k = 0; k < platform::kPlaneCount; ++k) {
        const auto on = static_cast<std::uint8_t>(-((colour >> k) & 1));
        const std::size_t at = static_cast<std::size_t>(k * kImageRowBytes) + bits.byte;
        row[at] |= bits.first & on;
        row[at + 1] |= bits.second & on;
      }
    }
    for (int p = 0; p < kCellPixels; ++p) {
      std::copy(row.begin(), row.begin() + kImageRow,
                image.begin() + kImageHeaderBytes +
                    static_cast<std::ptrdiff_t>((kCellSize * j + p) * kImageRow));
    }
  }
  app.g.putimage(kZoomLeft, kZoomTop, image, graphics::PutOp::Copy);
}

const app::Tool kMagnifier{
    .button = app::layout::Button::Lupa,
    .number = 2,
    .label = "LUPA",
    .make_state = MakeState,
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
    .chosen = Chosen,
    .left = Left,
    .canvas_reverted = CanvasReverted,
    .screen_redrawn = ScreenRedrawn,
    .panel_press = PanelPress,
    .panel_pixel = PanelPixel,
};

}  // namespace tools
