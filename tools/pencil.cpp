// The pencil: brush stamps while a button is held.
#include "tools/pencil.h"

#include "app/app.h"
#include "app/app_state.h"
#include "app/tool.h"
#include "platform/mouse_driver.h"
#include "platform/timer.h"
#include "tools/brush.h"
#include "tools/tools.h"

namespace tools {

namespace {

// A brush held still is stamped again this often, so that the spray keeps
// adding dots and the random colour keeps changing at a pace a user sees,
// however fast the main loop goes round.
constexpr std::uint64_t kStillStampMs = 10;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<PencilState>();
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<PencilState>(state);
  c[0] = o.brush_shape;
  c[1] = o.brush_size;
  c[2] = o.colour_mode;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<PencilState>(state);
  o.brush_shape = c[0];
  o.brush_size = c[1];
  o.colour_mode = c[2];
}

// Does not wait for the release: every new pointer position gets a stamp,
// and a pointer that stands still one every kStillStampMs. Stamps are not
// joined.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  app::AppState& s = app.state;
  PencilState& pencil = app::StateOf<PencilState>(app, kPencil);
  const std::uint64_t now = app.machine.timer.Milliseconds();
  const bool same_place =
      pencil.stamped && x == pencil.last_x && y == pencil.last_y && buttons == pencil.last_buttons;
  if (same_place && now - pencil.last_ms < kStillStampMs) {
    // Held still: nothing to do until the next stamp is due.
    app.machine.timer.RunAgainAt(pencil.last_ms + kStillStampMs);
    return;
  }
  pencil.stamped = true;
  pencil.last_x = static_cast<std::int16_t>(x);
  pencil.last_y = static_cast<std::int16_t>(y);
  pencil.last_buttons = static_cast<std::int16_t>(buttons);
  pencil.last_ms = now;
  app.machine.timer.RunAgainAt(now + kStillStampMs);

  int colour = 0;
  if (pencil.colour_mode == 1) {
    colour = RandomBelow(pencil.random, 16);
  } else {
    colour = (buttons & platform::kLeftButton) ? s.foreground_colour : s.background_colour;
  }
  app::MouseHideGuard hidden(app.mouse);
  StampBrush(app.g, pencil.brush_shape, pencil.brush_size, colour, x, y, pencil.random);
}

}  // namespace

const app::Tool kPencil{
    .button = app::layout::Button::Lapiz,
    .number = 1,
    .label = "LAPIZ",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 10, .rows = 3, .counts = {5, 9, 2}},
                .read = ReadOptions,
                .write = WriteOptions},
    .canvas = OnCanvas,
};

}  // namespace tools
