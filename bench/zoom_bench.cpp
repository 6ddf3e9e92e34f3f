// The magnifier's zoom and a palette editor slider step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/trackers/tracker_set.h"
#include "dialogs/palette_editor.h"
#include "platform/mouse_driver.h"
#include "platform/planar.h"
#include "platform/scanout.h"
#include "platform/scripted/scripted_machine.h"
#include "platform/vga.h"
#include "tools/magnifier.h"

namespace {

// The application in graphics mode with a noisy picture, the trackers and
// the planes: what the zoom and the editor need of a started program.
struct Program {
  explicit Program(platform::Script script)
      : machine(std::move(script), platform::DosSetup{}), app(machine.machine()) {
    app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    app.g.initgraph(driver, mode, "");
    app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
    app.state.planes = std::make_unique<app::PicturePlanes>();
    std::srand(7);
    auto screen = platform::PlanesOf(machine.vga);
    auto planes = platform::PlanesOf(app.state.planes->plane);
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      for (int i = 0; i < platform::kPlaneBytes; ++i) {
        screen[k][i] = planes[k][i] = static_cast<std::uint8_t>(std::rand());
      }
    }
  }
  platform::ScriptedMachine machine;
  app::App app;
};

// The zoom of a square on the canvas window, and of one that straddles its
// lower edge and reads half its rows from the planes.
void BM_DrawZoom(benchmark::State& state) {
  Program program{platform::Script()};
  const int top = static_cast<int>(state.range(0));
  program.app.state.trackers->Current().Set(99, static_cast<std::int16_t>(top - 1), 130,
                                            static_cast<std::int16_t>(top + 30), 11);
  for (auto _ : state) tools::DrawZoom(program.app);
  benchmark::DoNotOptimize(program.machine.vga.PlaneData(0));
}
BENCHMARK(BM_DrawZoom)->ArgName("top")->Arg(100)->Arg(285)->Unit(benchmark::kMicrosecond);

// The editor with a press moving along the red slider: every reading a new
// level, so every pass sets the register and redraws the marks. The time
// per step includes the poll; opening and closing are spread over the
// steps.
void BM_SliderStep(benchmark::State& state) {
  constexpr int kSteps = 4000;
  platform::Script dialog;
  for (int i = 0; i < kSteps; ++i) dialog.Hold(200 + i % 64, 170, platform::kLeftButton, 1);
  dialog.Click(250, 250);
  Program program{platform::Script()};
  for (auto _ : state) {
    program.machine.Append(dialog);
    dialogs::EditPalette(program.app);
  }
  // Seconds per step.
  state.counters["step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, const void*) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// What the window does after a slider step: the changed colour register
// repaints the whole screen, so the palette is made again and every row
// converted (at the window's usual twice size and at 1).
void BM_SliderScanOut(benchmark::State& state) {
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  std::srand(7);
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    for (int i = 0; i < platform::kPlaneBytes; ++i) {
      vga.PlaneData(k)[i] = static_cast<std::uint8_t>(std::rand());
    }
  }
  const int scale = static_cast<int>(state.range(0));
  const int pitch = platform::kScreenWidth * scale * 4;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * platform::kScreenHeight *
                                  scale);
  int level = 0;
  for (auto _ : state) {
    vga.SetDacRegister(5, platform::DacColour{static_cast<std::uint8_t>(level++ & 63), 0, 42});
    const platform::ShownPalette palette = platform::MakeShownPalette(vga, Rgb, nullptr);
    platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch);
    vga.ClearChangedRows();
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_SliderScanOut)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
