// The graphics library's hot paths: what the tools and the rubber bands do
// on every pass of the main loop.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/bench_check.h"
#include "graphics/graphics.h"
#include "platform/display.h"
#include "platform/offscreen_display.h"
#include "platform/vga.h"

namespace {

using bench_check::Fail;
using bench_check::Mismatch;
using bench_check::Passed;
using bench_check::Picture;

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

// The canvas window in the pattern, the rest of the screen blank.
Mismatch PatternOverCanvas(std::string_view what, const platform::Vga& vga, int style, int colour) {
  Picture expected;
  for (int y = 0; y <= bench_check::kCanvasWindow.y2; ++y) {
    for (int x = 0; x <= bench_check::kCanvasWindow.x2; ++x) {
      expected.Set(x, y, bench_check::PatternColour(style, colour, x, y));
    }
  }
  return bench_check::ComparePictures(what, bench_check::PictureOf(vga), expected);
}

void BM_BarOverCanvas(benchmark::State& state) {
  Canvas canvas;
  canvas.graphics.setfillstyle(graphics::kXHatchFill, 12);
  {
    Canvas once;
    once.graphics.setfillstyle(graphics::kXHatchFill, 12);
    once.graphics.bar(0, 0, 639, 299);
    if (!Passed(state, PatternOverCanvas("bar", once.vga, graphics::kXHatchFill, 12))) return;
  }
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
  {
    Canvas once;
    once.graphics.setfillstyle(graphics::kInterleaveFill, 4);
    once.graphics.floodfill(320, 150, 15);
    if (!Passed(state, PatternOverCanvas("flood fill", once.vga, graphics::kInterleaveFill, 4)))
      return;
  }
  for (auto _ : state) {
    canvas.graphics.floodfill(320, 150, 15);
    benchmark::DoNotOptimize(canvas.vga.PlaneData(0));
  }
}
BENCHMARK(BM_FloodFillCanvas)->Unit(benchmark::kMicrosecond);

// Line i runs from ends[2i] to ends[2i + 1] in colour 2i mod 16.
void DrawLines(graphics::Graphics& g, const std::vector<graphics::Point>& ends) {
  for (std::size_t i = 0; i < ends.size(); i += 2) {
    g.setcolor(static_cast<int>(i & 15));
    g.line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
  }
}

// 10,000 lines between random points of the canvas, thin or thick.
void DrawRandomLines(benchmark::State& state, graphics::WriteMode mode) {
  const int thickness = static_cast<int>(state.range(0));
  std::mt19937 random(1);
  std::uniform_int_distribution<int> x(0, 639), y(0, 299);
  std::vector<graphics::Point> ends(20000);
  for (auto& end : ends) end = {x(random), y(random)};
  {
    Canvas once;
    once.graphics.setlinestyle(graphics::kSolidLine, 0, thickness);
    once.graphics.setwritemode(mode);
    DrawLines(once.graphics, ends);
    Picture expected;
    for (std::size_t i = 0; i < ends.size(); i += 2) {
      bench_check::PlainLine(expected, ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y,
                             thickness, static_cast<int>(i & 15), mode);
    }
    if (!Passed(state,
                bench_check::ComparePictures("lines", bench_check::PictureOf(once.vga), expected)))
      return;
  }
  Canvas canvas;
  canvas.graphics.setlinestyle(graphics::kSolidLine, 0, thickness);
  canvas.graphics.setwritemode(mode);
  for (auto _ : state) {
    DrawLines(canvas.graphics, ends);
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
  {
    // On a canvas of many colours the block XORed onto the place it is put.
    Canvas once;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 640; ++x) once.graphics.putpixel(x, y, (x / 3 + y * 5) % 16);
    }
    const Picture before = bench_check::PictureOf(once.vga);
    std::vector<std::uint8_t> image(once.graphics.imagesize(13, 7, 212, 206));
    once.graphics.getimage(13, 7, 212, 206, image.data());
    once.graphics.putimage(301, 51, image, graphics::PutOp::Xor);
    Picture expected = before;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        expected.Set(301 + x, 51 + y, before.Get(301 + x, 51 + y) ^ before.Get(13 + x, 7 + y));
      }
    }
    if (!Passed(state, bench_check::ComparePictures("getimage and putimage",
                                                    bench_check::PictureOf(once.vga), expected)))
      return;
  }
  Canvas canvas;
  std::vector<std::uint8_t> image(canvas.graphics.imagesize(13, 7, 212, 206));
  for (auto _ : state) {
    canvas.graphics.getimage(13, 7, 212, 206, image.data());
    canvas.graphics.putimage(301, 51, image, graphics::PutOp::Xor);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_GetPutImage200)->Unit(benchmark::kMicrosecond);

// The places the pixel benchmarks visit in turn: 512 x 256, in colours
// that cycle along them.
constexpr int kPixelPlaces = 512 * 256;

void BM_PutPixel(benchmark::State& state) {
  {
    Canvas once;
    Picture expected;
    for (int i = 0; i < kPixelPlaces; ++i) {
      once.graphics.putpixel(i & 511, (i >> 9) & 255, i & 15);
      expected.Set(i & 511, (i >> 9) & 255, i & 15);
    }
    if (!Passed(state, bench_check::ComparePictures("putpixel", bench_check::PictureOf(once.vga),
                                                    expected)))
      return;
  }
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
  {
    // Read back from planes of noise.
    Canvas once;
    std::mt19937 random(3);
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      for (int i = 0; i < platform::kPlaneBytes; ++i) {
        once.vga.PlaneData(k)[i] = static_cast<std::uint8_t>(random());
      }
    }
    const Picture planes = bench_check::PictureOf(once.vga);
    for (int i = 0; i < kPixelPlaces; ++i) {
      const int x = i & 511, y = (i >> 9) & 255;
      if (once.graphics.getpixel(x, y) != planes.Get(x, y)) {
        Fail(state, "getpixel" + bench_check::At(x, y) + " gives " +
                        std::to_string(once.graphics.getpixel(x, y)) + ", the planes hold " +
                        std::to_string(planes.Get(x, y)));
        return;
      }
    }
  }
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
