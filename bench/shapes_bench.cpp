// The box, circle and fill tools' commits over the whole canvas window, as
// the third click or a fill press runs them.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "platform/scripted/scripted_machine.h"
#include "tools/boxes.h"
#include "tools/circles.h"
#include "tools/dither.h"
#include "tools/tools.h"

namespace {

using bench_check::Passed;
using bench_check::Picture;
using platform::Script;

// The colour of a gradient's pixel as DitherPixel gives it: colourA where
// the quota of the weights a : b exceeds the pixel's threshold.
int GradientColour(int x, int y, int a, int b, int colourA, int colourB) {
  return tools::DitherQuota(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)) >
                 static_cast<std::uint16_t>(tools::DitherThreshold(x, y))
             ? colourA
             : colourB;
}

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
  const int option = static_cast<int>(state.range(0));
  {
    // Options 3, 4 run from left to right, 5, 6 from top to bottom; 4 and 6
    // draw the outline over the gradient.
    Canvas once;
    app::AppState& s = once.app.state;
    app::StateOf<tools::BoxesState>(once.app, tools::kBoxes).box_fill_option =
        static_cast<app::Int16>(option);
    s.background_colour = 4;
    once.Commit(tools::kBoxes, trackers::TrackerKind::Rect, 639, 299, 0, 0);
    const int edge = s.line_thickness == graphics::kThickWidth ? 1 : 0;
    Picture expected;
    for (int y = 0; y <= 299; ++y) {
      for (int x = 0; x <= 639; ++x) {
        const bool across = option <= 4;
        const bool outline =
            option % 2 == 0 && (x <= edge || x >= 639 - edge || y <= edge || y >= 299 - edge);
        expected.Set(x, y,
                     outline  ? s.foreground_colour
                     : across ? GradientColour(x, y, x, 639 - x, 4, s.foreground_colour)
                              : GradientColour(x, y, y, 299 - y, 4, s.foreground_colour));
      }
    }
    if (!Passed(state, bench_check::ComparePictures(
                           "gradient box", bench_check::PictureOf(once.machine.vga), expected)))
      return;
  }
  Canvas canvas;
  app::StateOf<tools::BoxesState>(canvas.app, tools::kBoxes).box_fill_option =
      static_cast<app::Int16>(option);
  canvas.app.state.background_colour = 4;
  for (auto _ : state) {
    canvas.Commit(tools::kBoxes, trackers::TrackerKind::Rect, 639, 299, 0, 0);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_GradientBoxOverCanvas)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same gradient one DitherPixel at a time, for comparison.
void DitherCanvas(graphics::Graphics& g) {
  for (int y = 0; y <= 299; ++y) {
    for (int x = 0; x <= 639; ++x) {
      tools::DitherPixel(g, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 4, 15,
                         static_cast<std::int16_t>(x), static_cast<std::int16_t>(639 - x));
    }
  }
}

void BM_GradientPixelByPixel(benchmark::State& state) {
  {
    Canvas once;
    DitherCanvas(once.app.g);
    Picture expected;
    for (int y = 0; y <= 299; ++y) {
      for (int x = 0; x <= 639; ++x) expected.Set(x, y, GradientColour(x, y, x, 639 - x, 4, 15));
    }
    if (!Passed(state, bench_check::ComparePictures(
                           "gradient pixels", bench_check::PictureOf(once.machine.vga), expected)))
      return;
  }
  Canvas canvas;
  for (auto _ : state) {
    DitherCanvas(canvas.app.g);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_GradientPixelByPixel)->Unit(benchmark::kMicrosecond);

// The blank canvas is one area and the pattern holds no border colour, so
// each press searches and paints all of it again.
void BM_FloodFillCanvasWithPattern(benchmark::State& state) {
  {
    // The canvas window in the pattern, the panel's rows left alone.
    Canvas once;
    once.app.state.fill_pattern = graphics::kInterleaveFill;
    once.app.state.background_colour = 4;
    Picture expected = bench_check::PictureOf(once.machine.vga);
    tools::kFill.canvas(once.app, 320, 150, platform::kLeftButton);
    for (int y = 0; y <= 299; ++y) {
      for (int x = 0; x <= 639; ++x) {
        expected.Set(x, y, bench_check::PatternColour(graphics::kInterleaveFill, 4, x, y));
      }
    }
    if (!Passed(state, bench_check::ComparePictures(
                           "fill", bench_check::PictureOf(once.machine.vga), expected)))
      return;
  }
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
  {
    Canvas once;
    app::StateOf<tools::CirclesState>(once.app, tools::kCircles).filled_flag = 1;
    once.app.state.fill_pattern = graphics::kHatchFill;
    once.app.state.background_colour = 4;
    const Picture before = bench_check::PictureOf(once.machine.vga);
    once.Commit(tools::kCircles, trackers::TrackerKind::Circle, 320, 150, 149, 149);
    if (!Passed(state, bench_check::CompareDisc(
                           "filled circle", bench_check::PictureOf(once.machine.vga), before, 320,
                           150, 149, [](int x, int y) {
                             return bench_check::PatternColour(graphics::kHatchFill, 4, x, y);
                           })))
      return;
  }
  Canvas canvas;
  app::StateOf<tools::CirclesState>(canvas.app, tools::kCircles).filled_flag = 1;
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
