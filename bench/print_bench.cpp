// Printing: the byte stream of the whole picture in each layout, read from
// video memory, and the page of a print drawn and written as a PNG.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "generators/escp2png/paper.h"
#include "platform/planar.h"
#include "platform/vga.h"
#include "print/layouts.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"
#ifdef PRINT_BENCH_PNG
#include "generators/escp2png/page_png.h"
#endif

namespace {

// Every colour in stripes and blocks, so that no needle byte repeats for long.
const platform::Vga& Picture() {
  static const platform::Vga vga = [] {
    platform::Vga v;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        platform::SetPlanarPixel(platform::PlanesOf(v), x, y, (x / 7 + y / 5 + x * y / 97) % 16);
      }
    }
    return v;
  }();
  return vga;
}

std::vector<std::uint8_t> Stream(int scale) {
  const print::ScreenDots dots(Picture(), 0);
  print::PrintStream out;
  print::PrintLayout(scale, dots, print::PrintArea{}, out);
  return out.Bytes();
}

// From the screen to the last byte, as the print action does it.
void BM_WholePictureStream(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const print::ScreenDots dots(Picture(), 0);
    print::PrintStream out;
    out.Reserve(140000);
    print::PrintLayout(scale, dots, print::PrintArea{}, out);
    bytes = out.Bytes().size();
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholePictureStream)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ReadPage(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = Stream(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const escp::PageImage page = escp::RenderPage(escp::ReadEscp(stream));
    benchmark::DoNotOptimize(page.ink.data());
  }
}
BENCHMARK(BM_ReadPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef PRINT_BENCH_PNG
// The whole of escp2png's work on a captured print: read, draw, write.
void BM_PageToPng(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = Stream(static_cast<int>(state.range(0)));
  const std::string path =
      (std::filesystem::temp_directory_path() / "print_bench_page.png").string();
  for (auto _ : state) {
    const escp::PageImage page = escp::RenderPage(escp::ReadEscp(stream));
    if (!escp::WritePagePng(path, page)) state.SkipWithError("the PNG was not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PageToPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
