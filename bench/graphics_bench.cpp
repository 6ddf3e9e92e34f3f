// The graphics library's hot paths: what the tools and the rubber bands do
// on every pass of the main loop.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "graphics/graphics.h"
#include "platform/display.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"

namespace {

// The library in graphics mode with the canvas viewport, as the tools use it.
struct Canvas {
  Canvas() {
    graphics.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    graphics.initgraph(driver, mode, "");
    graphics.setviewport(0, 0, 639, 299, graphics::Clip::On);
  }
  platform::Vga vga;
  platform::OffscreenDisplay display;
  graphics::Graphics graphics{vga, display};
};

void BM_BarOverCanvas(benchmark::State& state) {
  Canvas canvas;
  canvas.graphics.setfillstyle(graphics::kXHatchFill, 12);
  for (auto _ : state) {
    canvas.graphics.bar(0, 0, 639, 299);
    benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
  }
}
BENCHMARK(BM_BarOverCanvas)->Unit(benchmark::kMicrosecond);

// The whole canvas window is one region; the pattern holds no border colour,
// so every iteration searches and paints all of it again.
void BM_FloodFillCanvas(benchmark::State& state) {
  Canvas canvas;
  canvas.graphics.setfillstyle(graphics::kInterleaveFill, 4);
  for (auto _ : state) {
    canvas.graphics.floodfill(320, 150, 15);
    benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
  }
}
BENCHMARK(BM_FloodFillCanvas)->Unit(benchmark::kMicrosecond);

// 10,000 lines between random points of the canvas, thin or thick.
void DrawRandomLines(benchmark::State& state, graphics::WriteMode mode) {
  Canvas canvas;
  canvas.graphics.setlinestyle(graphics::kSolidLine, 0, static_cast<int>(state.range(0)));
  canvas.graphics.setwritemode(mode);
  std::mt19937 random(1);
  std::uniform_int_distribution<int> x(0, 639), y(0, 299);
  std::vector<graphics::Point> ends(20000);
  for (auto& end : ends) end = {x(random), y(random)};
  for (auto _ : state) {
    for (std::size_t i = 0; i < ends.size(); i += 2) {
      canvas.graphics.setcolor(static_cast<int>(i & 15));
      canvas.graphics.line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    }
    benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
  }
}

void BM_TenThousandRandomLines(benchmark::State& state) {
  DrawRandomLines(state, graphics::WriteMode::Copy);
}
BENCHMARK(BM_TenThousandRandomLines)
    ->Arg(graphics::kNormWidth)
    ->Arg(graphics::kThickWidth)
    ->Unit(benchmark::kMillisecond);

// The rubber bands: the same lines in XOR, where a colour's 0 planes are
// left alone.
void BM_TenThousandRandomXorLines(benchmark::State& state) {
  DrawRandomLines(state, graphics::WriteMode::Xor);
}
BENCHMARK(BM_TenThousandRandomXorLines)
    ->Arg(graphics::kNormWidth)
    ->Arg(graphics::kThickWidth)
    ->Unit(benchmark::kMillisecond);

// A clipping paste: a 200 x 200 block, taken and put at odd columns.
void BM_GetPutImage200(benchmark::State& state) {
  Canvas canvas;
  std::vector<std::uint8_t> image(canvas.graphics.imagesize(13, 7, 212, 206));
  for (auto _ : state) {
    canvas.graphics.getimage(13, 7, 212, 206, image.data());
    canvas.graphics.putimage(301, 51, image, graphics::PutOp::Xor);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_GetPutImage200)->Unit(benchmark::kMicrosecond);

void BM_PutPixel(benchmark::State& state) {
  Canvas canvas;
  int i = 0;
  for (auto _ : state) {
    canvas.graphics.putpixel(i & 511, (i >> 9) & 255, i & 15);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutPixel);

void BM_GetPixel(benchmark::State& state) {
  Canvas canvas;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(canvas.graphics.getpixel(i & 511, (i >> 9) & 255));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPixel);

}  // namespace

BENCHMARK_MAIN();
