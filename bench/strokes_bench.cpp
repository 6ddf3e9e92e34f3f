// The stroke tools' hot paths: a pencil stamp, spiral steps, and a freehand
// line through the main loop's following step and the lines tool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "app/app.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "graphics/graphics.h"
#include "platform/mouse_driver.h"
#include "platform/offscreen_display.h"
#include "platform/scripted/scripted_machine.h"
#include "platform/vga.h"
#include "tools/brush.h"
#include "tools/drag_gesture.h"
#include "tools/spiral_drawing.h"
#include "tools/tools.h"

namespace {

// The library in graphics mode with the canvas viewport, as the tools use it.
struct Canvas {
  Canvas() {
    g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    g.initgraph(driver, mode, "");
    app::SetCanvasViewport(g);
  }
  platform::Vga vga;
  platform::OffscreenDisplay display;
  graphics::Graphics g{vga, display};
};

using bench_check::Mismatch;
using bench_check::Passed;
using bench_check::Picture;

// One stamp of the largest brush at (px, py) in colour c against the
// shape's rule: a square of side 2 x 8 + 3, a disc in it, a thick diagonal
// across it, or the spray's 9 dots drawn from the same numbers.
Mismatch CheckStamp(int shape, int c, int px, int py) {
  Canvas once;
  std::minstd_rand random{1};
  std::minstd_rand same = random;
  tools::StampBrush(once.g, shape, tools::kLargestBrushSize, c, px, py, random);
  const Picture actual = bench_check::PictureOf(once.vga);
  const int e = 2 * tools::kLargestBrushSize + 2;
  Picture expected;
  switch (shape) {
    case tools::kBrushSquare:
      for (int y = py - e; y <= py; ++y) {
        for (int x = px - e; x <= px; ++x) expected.Set(x, y, c);
      }
      break;
    case tools::kBrushDisc: {
      const int r = tools::kLargestBrushSize + 2;
      return bench_check::CompareDisc("disc brush", actual, expected, px - r, py - r, r,
                                      [c](int, int) { return c; });
    }
    case tools::kBrushFalling:
      bench_check::PlainLine(expected, px, py, px - e, py - e, graphics::kThickWidth, c,
                             graphics::WriteMode::Copy);
      break;
    case tools::kBrushRising:
      bench_check::PlainLine(expected, px - e, py, px, py - e, graphics::kThickWidth, c,
                             graphics::WriteMode::Copy);
      break;
    default:
      for (int i = 0; i <= tools::kLargestBrushSize; ++i) {
        const int dx = tools::RandomBelow(same, e);
        const int dy = tools::RandomBelow(same, e);
        expected.Set(px - dx, py - dy, c);
      }
      break;
  }
  return bench_check::ComparePictures("brush stamp", actual, expected);
}

// The largest brush of each shape, stamped across the canvas window.
void BM_PencilStamp(benchmark::State& state) {
  Canvas canvas;
  std::minstd_rand random{1};
  const int shape = static_cast<int>(state.range(0));
  if (!Passed(state, CheckStamp(shape, 13, 300, 150))) return;
  int i = 0;
  for (auto _ : state) {
    const int x = 20 + (i * 37) % 600;
    const int y = 20 + (i * 23) % 270;
    tools::StampBrush(canvas.g, shape, tools::kLargestBrushSize, i & 15, x, y, random);
    ++i;
  }
  benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
}
BENCHMARK(BM_PencilStamp)
    ->ArgName("shape")
    ->DenseRange(tools::kBrushSquare, tools::kBrushSpray)
    ->Unit(benchmark::kMicrosecond);

// 1,000 steps of the default figure, thin and thick.
void BM_SpiralSteps(benchmark::State& state) {
  {
    // Segment after segment from point to point of the curve, each end
    // pixel painted only by the segment that starts there.
    const int thickness = static_cast<int>(state.range(0));
    Canvas once;
    once.g.setcolor(14);
    once.g.setlinestyle(graphics::kSolidLine, 0, thickness);
    tools::SpiralCurve curve({.x1 = 320, .y1 = 150});
    once.g.moveto(curve.Start().x, curve.Start().y);
    tools::DrawSpiralSteps(once.g, curve, 1000);
    tools::SpiralCurve points({.x1 = 320, .y1 = 150});
    Picture expected;
    graphics::Point from = points.Start();
    for (int i = 0; i < 1000; ++i) {
      const graphics::Point to = points.Next();
      const int kept = expected.Get(to.x, to.y);
      bench_check::PlainLine(expected, from.x, from.y, to.x, to.y, thickness, 14,
                             graphics::WriteMode::Copy);
      expected.Set(to.x, to.y, kept);
      from = to;
    }
    if (!Passed(state,
                bench_check::ComparePictures("spiral", bench_check::PictureOf(once.vga), expected)))
      return;
  }
  Canvas canvas;
  canvas.g.setcolor(14);
  canvas.g.setlinestyle(graphics::kSolidLine, 0, static_cast<int>(state.range(0)));
  tools::SpiralCurve curve({.x1 = 320, .y1 = 150});
  canvas.g.moveto(curve.Start().x, curve.Start().y);
  for (auto _ : state) tools::DrawSpiralSteps(canvas.g, curve, 1000);
  benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
}
BENCHMARK(BM_SpiralSteps)->ArgName("thickness")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// A freehand line with the left button held along 1,000 pointer positions,
// each pass as the main loop makes it: the rubber band follows, then the
// lines tool draws the segment to the pointer.
// The lines tool on the scripted machine with the left button held.
struct LinesTool {
  explicit LinesTool(int thickness) {
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    app.g.initgraph(driver, mode, "");
    app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
    app.state.trackers->MakeCurrent(trackers::TrackerKind::Line);
    app.tool = &tools::kLines;
    app.state.line_thickness = static_cast<app::Int16>(thickness);
  }
  // One freehand line along the path, each pass as the main loop makes it.
  void Follow(const std::vector<graphics::Point>& path) {
    app.state.drag_state = trackers::kDragIdle;
    for (const graphics::Point p : path) {
      tools::FollowPointer(app, p.x, p.y);
      app::SetCanvasViewport(app.g);
      tools::kLines.canvas(app, p.x, p.y, platform::kLeftButton);
      app::SetScreenViewport(app.g);
    }
  }
  platform::ScriptedMachine machine{platform::Script().Move(0, 0), platform::DosSetup{}};
  app::App app{machine.machine()};
};

void BM_FreehandLine(benchmark::State& state) {
  const int thickness = static_cast<int>(state.range(0));
  std::vector<graphics::Point> path;
  for (int i = 0; i < 1000; ++i) {
    path.push_back({20 + (i * 3) % 600, 150 + static_cast<int>(100 * std::sin(i / 40.0))});
  }
  {
    // With the rubber band off, the chain of segments through the path.
    LinesTool once(thickness);
    once.Follow(path);
    app::SetCanvasViewport(once.app.g);
    once.app.state.trackers->Current().Hide();
    Picture expected;
    for (std::size_t i = 1; i < path.size(); ++i) {
      bench_check::PlainLine(expected, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y,
                             thickness, once.app.state.foreground_colour,
                             graphics::WriteMode::Copy);
    }
    if (!Passed(state, bench_check::ComparePictures(
                           "freehand line", bench_check::PictureOf(once.machine.vga), expected)))
      return;
  }
  LinesTool tool(thickness);
  for (auto _ : state) tool.Follow(path);
  benchmark::DoNotOptimize(tool.machine.vga.PlaneData(0));
}
BENCHMARK(BM_FreehandLine)->ArgName("thickness")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
