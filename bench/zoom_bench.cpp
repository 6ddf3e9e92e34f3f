// The magnifier's zoom and a palette editor slider step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/tracker_set.h"
#include "bench/bench_check.h"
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

using bench_check::Fail;
using bench_check::Mismatch;
using bench_check::Passed;
using bench_check::Picture;

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, const void*) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// The zoom panel, 149 x 149 pixels from (481, 321): cell (i, j) is 4 x 4
// pixels of picture pixel (left + i, top + j) and a row and column of the
// black grid.
Mismatch CheckZoom(app::App& app, int left, int top) {
  Picture expected = bench_check::PictureOf(app.machine.vga);
  for (int y = 0; y < 149; ++y) {
    for (int x = 0; x < 149; ++x) {
      const bool grid = x % 5 == 4 || y % 5 == 4;
      expected.Set(481 + x, 321 + y,
                   grid ? 0 : app::GetPicturePixel(app, left + x / 5, top + y / 5));
    }
  }
  tools::DrawZoom(app);
  return bench_check::ComparePictures("the zoom", bench_check::PictureOf(app.machine.vga),
                                      expected);
}

// The zoom of a square on the canvas window, and of one that straddles its
// lower edge and reads half its rows from the planes.
void BM_DrawZoom(benchmark::State& state) {
  Program program{platform::Script()};
  const int top = static_cast<int>(state.range(0));
  program.app.state.trackers->Current().Set(99, static_cast<std::int16_t>(top - 1), 130,
                                            static_cast<std::int16_t>(top + 30), 11);
  if (!Passed(state, CheckZoom(program.app, 100, top))) return;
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
  {
    // The red level of the foreground's register follows the last press
    // on the slider; the screen beneath comes back.
    Program once{platform::Script()};
    platform::Vga& vga = once.machine.vga;
    const int colour_register = vga.PaletteRegister(once.app.state.foreground_colour);
    const platform::DacColour start = vga.DacRegister(colour_register);
    const Picture before = bench_check::PictureOf(vga);
    once.machine.Append(dialog);
    dialogs::EditPalette(once.app);
    const platform::DacColour set = vga.DacRegister(colour_register);
    const int red = (kSteps - 1) % 64;  // the last press, at x = 200 + level
    if (set != platform::DacColour{static_cast<std::uint8_t>(red), start.green, start.blue}) {
      Fail(state, "the register holds red " + std::to_string(set.red) + ", expected " +
                      std::to_string(red));
      return;
    }
    if (!Passed(state, bench_check::ComparePictures("the screen after the editor",
                                                    bench_check::PictureOf(vga), before)))
      return;
  }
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
  {
    // A step's colour in the window.
    vga.SetDacRegister(5, platform::DacColour{40, 0, 42});
    const platform::ShownPalette palette = platform::MakeShownPalette(vga, Rgb, nullptr);
    platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, scale, frame.data(), pitch);
    if (!Passed(state, bench_check::CompareScanOut(vga, Rgb, scale, frame.data(), pitch))) return;
  }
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
