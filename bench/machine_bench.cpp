#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_check.h"
#include "platform/scanout.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/simd_path.h"
#include "platform/vga.h"

namespace {

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, const void*) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

void FillWithNoise(platform::Vga& vga) {
  std::srand(7);
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    for (int i = 0; i < platform::kPlaneBytes; ++i) {
      vga.PlaneData(k)[i] = static_cast<std::uint8_t>(std::rand());
    }
  }
}

// One whole frame of video memory through the palette to 32-bit pixels.
void BM_ScanOutFullFrame(benchmark::State& state) {
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  FillWithNoise(vga);
  const int scale = static_cast<int>(state.range(0));
  const platform::ShownPalette palette = platform::MakeShownPalette(vga, Rgb, nullptr);
  const int pitch = platform::kScreenWidth * scale * 4;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * platform::kScreenHeight *
                                  scale);
  platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch);
  if (!bench_check::Passed(state,
                           bench_check::CompareScanOut(vga, Rgb, scale, frame.data(), pitch)))
    return;
  for (auto _ : state) {
    platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ScanOutFullFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same through each path on its own, to compare them on one machine:
// arguments scale and path (0 AVX2, 1 SSSE3, 2 portable).
void BM_ScanOutFullFrameByPath(benchmark::State& state) {
  constexpr platform::SimdPath kPaths[] = {platform::SimdPath::kAvx2, platform::SimdPath::kSsse3,
                                           platform::SimdPath::kPortable};
  const int scale = static_cast<int>(state.range(0));
  const platform::SimdPath path = kPaths[state.range(1)];
  if (!platform::SimdPathAvailable(path)) {
    bench_check::NotOnThisMachine(state, "this processor lacks the path");
    return;
  }
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  FillWithNoise(vga);
  const platform::ShownPalette palette = platform::MakeShownPalette(vga, Rgb, nullptr);
  const int pitch = platform::kScreenWidth * scale * 4;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * platform::kScreenHeight *
                                  scale);
  platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch,
                        path);
  if (!bench_check::Passed(state,
                           bench_check::CompareScanOut(vga, Rgb, scale, frame.data(), pitch)))
    return;
  for (auto _ : state) {
    platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch,
                          path);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ScanOutFullFrameByPath)
    ->ArgsProduct({{1, 2}, {0, 1, 2}})
    ->ArgNames({"scale", "path"})
    ->Unit(benchmark::kMicrosecond);

// One reading of the real driver when nothing changed, on SDL's dummy video
// driver: what each of the main loop's polls costs before an idle run makes
// the machine block (the block itself is left out by never reaching it).
void BM_MousePollNothingChanged(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::Vga vga;
  platform::SdlScreen screen(vga);
  platform::SdlInput input(screen, vga, platform::PollTuning{1024, ~std::uint32_t{0}});
  platform::SdlMouse mouse(screen, input);
  if (!mouse.Reset() || !screen.OpenWindow()) {
    bench_check::NotOnThisMachine(state, "no SDL video");
    return;
  }
  // Nobody holds a button: the one answer an idle poll can give.
  if (mouse.Buttons() != 0) {
    bench_check::Fail(state, "an idle poll reads buttons " + std::to_string(mouse.Buttons()));
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(mouse.Buttons());
  }
}
BENCHMARK(BM_MousePollNothingChanged);

}  // namespace

BENCHMARK_MAIN();
