// The effects, the greys and the clippings over the whole canvas window, as
// their confirming press runs them, and a repeated copy stamped along the
// pointer. Each first checks once that the press it times gives the pixels
// the tool's plain pixel loop gives, so that a fast figure is never the
// figure of a tool that did nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/tools/plain_loops.h"
#include "tools/clippings.h"
#include "tools/drag_gesture.h"
#include "tools/effects.h"
#include "tools/greys.h"
#include "tools/tools.h"

namespace {

using platform::Script;

std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}

// The library in graphics mode, the trackers, the planes and a canvas of
// many colours; the mouse rests with no button down.
struct Canvas {
  Canvas() {
    app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    app.g.initgraph(driver, mode, "");
    app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
    app.state.planes = std::make_unique<app::PicturePlanes>();
    app::SetCanvasViewport(app.g);
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 640; ++x) app.g.putpixel(x, y, (x / 7 + y / 5) % 16);
    }
    app.state.foreground_colour = 3;
    app.state.background_colour = 12;
  }
  // The confirming press of a drag gesture on a held rectangle.
  void Confirm(const app::Tool& tool, trackers::TrackerKind kind, int x1, int y1, int x2, int y2) {
    app.state.trackers->MakeCurrent(kind);
    trackers::Tracker& t = app.state.trackers->Current();
    t.Hide();
    t.x1 = I16(x1);
    t.y1 = I16(y1);
    t.x2 = I16(x2);
    t.y2 = I16(y2);
    app.state.drag_state = trackers::kDragHeld;
    tool.canvas(app, 5, 5, platform::kLeftButton);
  }
  // The canvas window as it is now, with no outline on it.
  plain_loops::Canvas Window() {
    trackers::Tracker& t = app.state.trackers->Current();
    const bool shown = t.visible;
    t.Hide();
    plain_loops::Canvas window([this](int x, int y) { return app.g.getpixel(x, y); });
    if (shown) t.Show();
    return window;
  }
  // True when the canvas window holds what the plain loop gave; otherwise
  // the benchmark ends with an error that shows where.
  bool Holds(benchmark::State& state, const plain_loops::Canvas& expected) {
    const std::string differences = plain_loops::Differences(
        [window = Window()](int x, int y) { return window.P(x, y); }, expected);
    if (differences.empty()) return true;
    state.SkipWithError(("not what the plain pixel loop gives: " + differences).c_str());
    return false;
  }
  platform::ScriptedMachine machine{Script().Hold(600, 460, 0, 1 << 30), platform::DosSetup{}};
  app::App app{machine.machine()};
};

void BM_EffectOverCanvas(benchmark::State& state) {
  Canvas canvas;
  const int effect = static_cast<int>(state.range(0));
  app::StateOf<tools::EffectsState>(canvas.app, tools::kEffects).effect_number = I16(effect);
  // The quarter turn works on a square: the largest, 300 x 300.
  const int right = effect == 2 ? 299 : 639;
  const auto kind = effect == 2 ? trackers::TrackerKind::Square : trackers::TrackerKind::Rect;
  plain_loops::Canvas expected = canvas.Window();
  plain_loops::Effect(expected, effect, right, 299, 0, 0, canvas.app.state.foreground_colour,
                      canvas.app.state.background_colour);
  canvas.Confirm(tools::kEffects, kind, right, 299, 0, 0);
  if (!canvas.Holds(state, expected)) return;
  for (auto _ : state) {
    canvas.Confirm(tools::kEffects, kind, right, 299, 0, 0);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_EffectOverCanvas)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_GreysOverCanvas(benchmark::State& state) {
  Canvas canvas;
  const int option = static_cast<int>(state.range(0));
  app::StateOf<tools::GreysState>(canvas.app, tools::kGreys).grey_option = I16(option);
  plain_loops::Canvas expected = canvas.Window();
  plain_loops::Greys(expected, option, 0, 0, 639, 299, canvas.app.state.foreground_colour,
                     canvas.app.state.background_colour);
  canvas.Confirm(tools::kGreys, trackers::TrackerKind::Rect, 0, 0, 639, 299);
  if (!canvas.Holds(state, expected)) return;
  for (auto _ : state) {
    // Option 0 and 1 are stable after one run; paint again so each pass
    // meets many colours.
    state.PauseTiming();
    for (int y = 0; y < 300; y += 3) {
      for (int x = 0; x < 640; x += 5) canvas.app.g.putpixel(x, y, (x + y) % 16);
    }
    state.ResumeTiming();
    canvas.Confirm(tools::kGreys, trackers::TrackerKind::Rect, 0, 0, 639, 299);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_GreysOverCanvas)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Source and target the whole canvas window (so they overlap and the copy
// keeps its column order), two halves stretched into each other, a 40 x 40
// block copied from near the upper left to near the lower right, or the
// upper left quarter stretched over the whole window. XOR of the whole
// window onto itself leaves only zeros whatever the copy reads, so XOR is
// timed on the quarter, where a copy that read nothing shows.
enum class Layout { Halves = 0, Whole = 1, FarApart = 2, QuarterOverWhole = 3 };

void BM_StretchedCopy(benchmark::State& state) {
  Canvas canvas;
  canvas.app.state.tool_number = 11;
  const int operation = static_cast<int>(state.range(0));
  app::StateOf<tools::ClippingsState>(canvas.app, tools::kClippings).paste_operation =
      I16(operation);
  struct Rects {
    int x1, y1, x2, y2, sx1, sy1, sx2, sy2;
  };
  const auto layout = static_cast<Layout>(state.range(1));
  const Rects r = layout == Layout::Whole      ? Rects{0, 0, 639, 299, 0, 0, 639, 299}
                  : layout == Layout::Halves   ? Rects{0, 0, 319, 299, 320, 0, 639, 299}
                  : layout == Layout::FarApart ? Rects{10, 10, 49, 49, 590, 250, 629, 289}
                                               : Rects{0, 0, 319, 149, 0, 0, 639, 299};
  auto& t = canvas.app.state.trackers->TwoRect();
  canvas.app.state.trackers->MakeCurrent(trackers::TrackerKind::TwoRect);
  const auto press = [&] {
    t.Set(I16(r.x1), I16(r.y1), I16(r.x2), I16(r.y2), 7);
    t.StartSecond(I16(r.sx1), I16(r.sy1));
    t.sx2 = I16(r.sx2);
    t.sy2 = I16(r.sy2);
    canvas.app.state.drag_state = trackers::kDragSecondHeld;
    tools::kClippings.canvas(canvas.app, 5, 5, platform::kLeftButton);
  };
  plain_loops::Canvas expected = canvas.Window();
  plain_loops::Stretch(expected, r.x1, r.y1, r.x2, r.y2, r.sx1, r.sy1, r.sx2, r.sy2, operation);
  press();
  if (!canvas.Holds(state, expected)) return;
  for (auto _ : state) {
    press();
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_StretchedCopy)
    ->Args({0, 1})
    ->Args({1, 3})
    ->Args({4, 1})
    ->Args({0, 0})
    ->Args({1, 2})
    ->Unit(benchmark::kMicrosecond);

// Mode 1: each step the copy outline follows the pointer to a new place
// and a press stamps the 200 x 200 block there, taken from the last copy.
void BM_RepeatedCopyStep(benchmark::State& state) {
  Canvas canvas;
  canvas.app.state.tool_number = 6;
  app::StateOf<tools::ClippingsState>(canvas.app, tools::kClippings).clipping_mode = 1;
  app::StateOf<tools::ClippingsState>(canvas.app, tools::kClippings).paste_operation =
      I16(static_cast<int>(state.range(0)));
  canvas.app.state.trackers->MakeCurrent(trackers::TrackerKind::RectCopy);
  auto& t = canvas.app.state.trackers->RectCopy();
  t.Set(10, 10, 209, 209, 7);
  t.ToggleCopy();
  t.Show();
  canvas.app.state.drag_state = trackers::kDragSecondFollowing;
  int step = 0;
  const auto stamp = [&] {
    const int x = 220 + (step * 37) % 400;
    const int y = 205 + (step * 13) % 90;
    ++step;
    tools::FollowPointer(canvas.app, x, y);
    tools::kClippings.canvas(canvas.app, x, y, platform::kLeftButton);
  };
  // The first stamp: the block at (10, 10)-(209, 209) lands with its lower
  // right corner at (220, 205).
  plain_loops::Canvas expected = canvas.Window();
  plain_loops::Copy(expected, 10, 10, 209, 209, 21, 6, static_cast<int>(state.range(0)));
  stamp();
  if (!canvas.Holds(state, expected)) return;
  for (auto _ : state) {
    stamp();
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_RepeatedCopyStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
