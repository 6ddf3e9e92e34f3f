// The box, circle and fill tools' commits over the whole canvas window, as
// the third click or a fill press runs them.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
#include "platform/scripted/scripted_machine.h"
#include "tools/dither.h"
#include "tools/tools.h"

namespace {

using platform::Script;

// The library in graphics mode, the nine trackers and the canvas viewport;
// the mouse rests with no button down, away from where the tools work.
struct Canvas {
  Canvas() {
    app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    app.g.initgraph(driver, mode, "");
    app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
    app::SetCanvasViewport(app.g);
  }
  // The third click of a drag gesture on a held shape.
  void Commit(const app::Tool& tool, trackers::TrackerKind kind, int x1, int y1, int x2, int y2) {
    app.state.trackers->MakeCurrent(kind);
    trackers::Tracker& t = app.state.trackers->Current();
    t.x1 = static_cast<std::int16_t>(x1);
    t.y1 = static_cast<std::int16_t>(y1);
    t.x2 = static_cast<std::int16_t>(x2);
    t.y2 = static_cast<std::int16_t>(y2);
    app.state.drag_state = trackers::kDragHeld;
    tool.canvas(app, 5, 5, platform::kLeftButton);
  }
  platform::ScriptedMachine machine{Script().Hold(600, 460, 0, 1 << 30), platform::DosSetup{}};
  app::App app{machine.machine()};
};

void BM_GradientBoxOverCanvas(benchmark::State& state) {
  Canvas canvas;
  canvas.app.state.options.box_fill_option = static_cast<app::Int16>(state.range(0));
  canvas.app.state.background_colour = 4;
  for (auto _ : state) {
    canvas.Commit(tools::kBoxes, trackers::TrackerKind::Rect, 639, 299, 0, 0);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_GradientBoxOverCanvas)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same gradient one DitherPixel at a time, for comparison.
void BM_GradientPixelByPixel(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    for (int y = 0; y <= 299; ++y) {
      for (int x = 0; x <= 639; ++x) {
        tools::DitherPixel(canvas.app.g, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                           4, 15, static_cast<std::int16_t>(x), static_cast<std::int16_t>(639 - x));
      }
    }
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_GradientPixelByPixel)->Unit(benchmark::kMicrosecond);

// The blank canvas is one area and the pattern holds no border colour, so
// each press searches and paints all of it again.
void BM_FloodFillCanvasWithPattern(benchmark::State& state) {
  Canvas canvas;
  canvas.app.state.fill_pattern = graphics::kInterleaveFill;
  canvas.app.state.background_colour = 4;
  for (auto _ : state) {
    tools::kFill.canvas(canvas.app, 320, 150, platform::kLeftButton);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_FloodFillCanvasWithPattern)->Unit(benchmark::kMicrosecond);

void BM_FilledCircleRadius149(benchmark::State& state) {
  Canvas canvas;
  canvas.app.state.options.filled_flag = 1;
  canvas.app.state.fill_pattern = graphics::kHatchFill;
  canvas.app.state.background_colour = 4;
  for (auto _ : state) {
    canvas.Commit(tools::kCircles, trackers::TrackerKind::Circle, 320, 150, 149, 149);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_FilledCircleRadius149)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
