// Effects on a rectangle: mirror, flip, turn, colours, outline, shadow, fades.
#include "tools/effects.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "app/trackers/tracker.h"
#include "tools/confirm_gesture.h"
#include "tools/dither.h"
#include "tools/effect_loops.h"
#include "tools/pixel_block.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

constexpr int kQuarterTurn = 2;
constexpr int kLastMovingEffect = 2;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<EffectsState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState& state) {
  const auto& o = app::As<EffectsState>(state);
  return o.effect_number == kQuarterTurn ? TrackerKind::Square : TrackerKind::Rect;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<EffectsState>(state);
  c[0] = o.effect_number;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<EffectsState>(state);
  o.effect_number = c[0];
}

// The effect works on the part of the rectangle inside the canvas window, as
// if that part had been marked: nothing outside the window is read or
// written (below it lies the control panel). A quarter turn needs its whole
// square, so a square that reaches outside the window is not turned. The
// tracker keeps the corners the user marked, in order, so that repeating a
// moving effect works on the same pixels.
AfterAction ApplyEffect(app::App& app, trackers::Tracker& t) {
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
  const int effect = app::StateOf<EffectsState>(app, kEffects).effect_number;
  const Area area = ClipToCanvas(t.x1, t.y1, t.x2, t.y2);
  const bool whole =
      area.left == t.x1 && area.top == t.y1 && area.right == t.x2 && area.bottom == t.y2;
  if (!area.empty() && (effect != kQuarterTurn || whole)) {
    PixelBlock block(app, area.left, area.top, area.right, area.bottom);
    if (RunEffect(block, effect, app.state.foreground_colour, app.state.background_colour))
      block.Write(app);
  }
  if (effect < 0 || effect > kLastMovingEffect) return AfterAction::End;
  t.Show();
  return AfterAction::Repeat;
}

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ConfirmTwiceGesture(app, x, y, buttons, ApplyEffect);
}

}  // namespace

const app::Tool kEffects{
    .button = app::layout::Button::Efectos,
    .number = 8,
    .label = "EFECTOS",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 46, .rows = 1, .counts = {8}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
