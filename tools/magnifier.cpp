// The magnifier: a frame of 30 x 30 picture pixels shown five times larger
// in the zoom panel, where a click paints a cell.
#include "app/app.h"
#include "app/mouse.h"
#include "app/panel_layout.h"
#include "app/tool.h"
#include "app/viewports.h"
#include "app/widgets/region.h"
#include "tools/tools.h"

namespace tools {
namespace {

using trackers::TrackerKind;

// Each picture pixel of the frame is a cell of 5 x 5 screen pixels.
constexpr int kCellSize = 5;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables&) {
  return TrackerKind::Rect;
}

// The zoom comes with the magnifier's drawing; until then the panel stays
// black.
void DrawZoom(app::App&) {}

void ShowFrame(app::App& app) {
  app::CanvasViewport canvas(app.g);
  app.state.trackers->Current().Show();
}

// The frame in colour 11 around the magnifier's origin, clipped to the
// canvas window like every frame the magnifier draws.
void Chosen(app::App& app) {
  app::AppState& s = app.state;
  app::MouseHideGuard hidden(app.mouse);
  {
    app::CanvasViewport canvas(app.g);
    s.trackers->Current().SetVisibly(static_cast<std::int16_t>(s.magnifier_x - 1),
                                     static_cast<std::int16_t>(s.magnifier_y - 1),
                                     static_cast<std::int16_t>(s.magnifier_x + 30),
                                     static_cast<std::int16_t>(s.magnifier_y + 30), 11);
    s.trackers->Current().Show();
  }
  DrawZoom(app);
}

void Left(app::App& app) {
  app.g.setfillstyle(graphics::kSolidFill, 0);
  app.g.bar(481, 321, 629, 469);
}

void CanvasReverted(app::App& app) {
  ShowFrame(app);
  DrawZoom(app);
}

// The zoom panel's right and bottom edge rows belong to no cell.
bool PanelPress(app::App&, int x, int y, int) {
  if (widgets::InRegion(app::layout::kZoomPanel, x, y) && x != 630 && y != 470) {
    return true;  // painting a cell comes with the magnifier's drawing
  }
  return widgets::InRegion(app::layout::kMagnifierArrows, x, y);
}

bool PanelPixel(const app::App& app, int x, int y, int& column, int& row) {
  if (!widgets::InRegion(app::layout::kZoomPanel, x, y)) return false;
  const trackers::Tracker& frame = app.state.trackers->Current();
  column = frame.x1 + (x - 480) / kCellSize + 1;
  row = app::kBandRows * app.state.band + frame.y1 + (y - 320) / kCellSize + 1;
  return true;
}

}  // namespace

const app::Tool kMagnifier{
    .button = app::layout::Button::Lupa,
    .number = 2,
    .label = "LUPA",
    .tracker = ChooseTracker,
    .chosen = Chosen,
    .left = Left,
    .canvas_reverted = CanvasReverted,
    .screen_redrawn = DrawZoom,
    .panel_press = PanelPress,
    .panel_pixel = PanelPixel,
};

}  // namespace tools
