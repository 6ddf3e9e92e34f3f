// The stroke tools' hot paths: a pencil stamp, spiral steps, and a freehand
// line through the main loop's following step and the lines tool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "app/app.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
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

// The largest brush of each shape, stamped across the canvas window.
void BM_PencilStamp(benchmark::State& state) {
  Canvas canvas;
  std::minstd_rand random{1};
  const int shape = static_cast<int>(state.range(0));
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
void BM_FreehandLine(benchmark::State& state) {
  platform::ScriptedMachine machine(platform::Script().Move(0, 0), platform::DosSetup{});
  app::App app(machine.machine());
  int driver = graphics::kVga, mode = graphics::kVgaHi;
  app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  app.g.initgraph(driver, mode, "");
  app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
  app.state.trackers->MakeCurrent(trackers::TrackerKind::Line);
  app.state.tool = &tools::kLines;
  app.state.line_thickness = static_cast<app::Int16>(state.range(0));
  std::vector<graphics::Point> path;
  for (int i = 0; i < 1000; ++i) {
    path.push_back({20 + (i * 3) % 600, 150 + static_cast<int>(100 * std::sin(i / 40.0))});
  }
  for (auto _ : state) {
    app.state.drag_state = trackers::kDragIdle;
    for (const graphics::Point p : path) {
      tools::FollowPointer(app, p.x, p.y);
      app::SetCanvasViewport(app.g);
      tools::kLines.canvas(app, p.x, p.y, platform::kLeftButton);
      app::SetScreenViewport(app.g);
    }
  }
  benchmark::DoNotOptimize(machine.vga.PlaneData(0));
}
BENCHMARK(BM_FreehandLine)->ArgName("thickness")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
