// Clippings: a rectangle copied once or repeatedly with one of five
// operations (tool 6), or stretched into another rectangle (tool 11).
#include "tools/clippings.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/app_state.h"
#include "app/min_max.h"
#include "app/mouse.h"
#include "app/picture_store.h"
#include "app/tool.h"
#include "tools/clipping_copy.h"
#include "tools/tools.h"
#include "tools/two_phase_gesture.h"

namespace tools {
namespace {

using trackers::TrackerKind;

constexpr std::int16_t kCopyTool = 6;
constexpr std::int16_t kStretchTool = 11;
constexpr std::int16_t kRepeatedMode = 1;
constexpr std::int16_t kStretchMode = 2;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<ClippingsState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState& state) {
  const auto& o = app::As<ClippingsState>(state);
  return o.clipping_mode == kStretchMode ? TrackerKind::TwoRect : TrackerKind::RectCopy;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<ClippingsState>(state);
  c[0] = o.clipping_mode;
  c[1] = o.paste_operation;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<ClippingsState>(state);
  o.clipping_mode = c[0];
  o.paste_operation = c[1];
}

const ClippingsState& Options(const app::App& app) {
  return app::StateOf<ClippingsState>(app, kClippings);
}

// One button serves two tool numbers, by the clipping mode.
void Chosen(app::App& app) {
  app.state.tool_number = Options(app).clipping_mode == kStretchMode ? kStretchTool : kCopyTool;
}

std::int16_t AsInt16(int v) {
  return static_cast<std::int16_t>(v);
}

// Tool 6: the source rectangle follows, then the copy outline; each left
// press while the copy follows pastes.

// The copy outline starts on top of the source, if the source's image fits
// in memory; otherwise the source keeps following.
bool StartCopy(app::App& app, int, int) {
  auto& t = app.state.trackers->RectCopy();
  if (app.g.imagesize(t.x1, t.y1, t.x2, t.y2) == 0) return false;
  t.ToggleCopy();
  return true;
}

void DropCopy(app::App& app) {
  auto& t = app.state.trackers->RectCopy();
  t.Hide();
  t.ToggleCopy();
}

AfterAction Paste(app::App& app) {
  auto& t = app.state.trackers->RectCopy();
  t.Hide();
  // The source's corners in order without moving the copy.
  if (t.x1 > t.x2) {
    t.cx = AsInt16(t.cx + t.x1 - t.x2);
    std::swap(t.x1, t.x2);
  }
  if (t.y1 > t.y2) {
    t.cy = AsInt16(t.cy + t.y1 - t.y2);
    std::swap(t.y1, t.y2);
  }
  const int left = t.cx + t.x1 - t.x2;
  const int top = t.cy + t.y1 - t.y2;
  const bool whole = PasteBlock(app, {t.x1, t.y1, t.x2, t.y2}, left, top,
                                static_cast<graphics::PutOp>(Options(app).paste_operation));
  if (Options(app).clipping_mode != kRepeatedMode) return AfterAction::End;
  // The next stamp is taken from this copy, if all of it landed in the
  // canvas window; otherwise the last source stays the source.
  if (whole) {
    t.x1 = AsInt16(left);
    t.y1 = AsInt16(top);
    t.x2 = t.cx;
    t.y2 = t.cy;
  }
  t.Show();
  return AfterAction::Repeat;
}

constexpr TwoPhaseActions kCopy{
    .phase_end = PhaseEnd::Press,
    .start_second = StartCopy,
    .drop_second = DropCopy,
    .act = Paste,
};

// Tool 11: the source and then the target each follow and are held; a left
// press with the target held copies.

bool StartTarget(app::App& app, int x, int y) {
  app.state.trackers->TwoRect().StartSecond(AsInt16(x), AsInt16(y));
  return true;
}

void DropTarget(app::App& app) {
  app.state.trackers->TwoRect().DropSecond();
}

AfterAction Stretch(app::App& app) {
  auto& t = app.state.trackers->TwoRect();
  t.Hide();
  app::OrderPair(t.x1, t.x2);
  app::OrderPair(t.y1, t.y2);
  app::OrderPair(t.sx1, t.sx2);
  app::OrderPair(t.sy1, t.sy2);
  StretchBlock(app, {t.x1, t.y1, t.x2, t.y2}, {t.sx1, t.sy1, t.sx2, t.sy2},
               Options(app).paste_operation);
  return AfterAction::End;
}

constexpr TwoPhaseActions kStretch{
    .phase_end = PhaseEnd::HoldThenPress,
    .start_second = StartTarget,
    .drop_second = DropTarget,
    .act = Stretch,
};

// The two tool numbers share the button; the canvas goes to the one chosen.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  if (app.state.tool_number == kStretchTool) {
    TwoPhaseGesture(app, app.state.trackers->TwoRect(), x, y, buttons, kStretch);
  } else {
    TwoPhaseGesture(app, app.state.trackers->RectCopy(), x, y, buttons, kCopy);
  }
}

}  // namespace

const app::Tool kClippings{
    .button = app::layout::Button::Recortes,
    .number = kCopyTool,
    .label = "RECORTES",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 38, .rows = 2, .counts = {3, 5}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
    .chosen = Chosen,
};

}  // namespace tools
