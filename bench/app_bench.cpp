#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "bench/bench_check.h"
#include "dialogs/message_box.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace {

using bench_check::Fail;
using bench_check::Mismatch;
using bench_check::Passed;
using platform::Script;
using testing_support::Session;

// The canvas window, screen rows 0..299, against the picture's rows of the
// band it shows, byte for byte.
Mismatch CanvasShowsBand(app::App& app, std::string_view what) {
  const std::size_t offset = static_cast<std::size_t>(app.state.band) * app::kBandBytes;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    if (Mismatch m = bench_check::CompareBytes(
            std::string(what) + ", plane " + std::to_string(k),
            std::span(app.machine.vga.PlaneData(k), app::kCanvasBytes),
            std::span(app.state.planes->plane[k]).subspan(offset, app::kCanvasBytes))) {
      return m;
    }
  }
  return std::nullopt;
}

// Picture rows that differ from each other, so that a band shows which it is.
void FillPictureWithRows(app::App& app) {
  for (auto& plane : app.state.planes->plane) {
    for (std::size_t i = 0; i < plane.size(); ++i) {
      plane[i] = static_cast<std::uint8_t>(i / platform::kBytesPerRow * 7 + i % 3);
    }
  }
}

// A started program on the scripted machine, its main loop not entered.
Session& StartedSession(Script script) {
  static std::unique_ptr<Session> session;
  session = std::make_unique<Session>(std::move(script));
  program::StartUp(session->app());
  return *session;
}

// Everything start-up does apart from the window system: icon sheet, state,
// trackers, the whole panel and the picture store.
void BM_StartUp(benchmark::State& state) {
  {
    // Started: graphics mode, the canvas showing the picture, the panel drawn.
    Session once(Script().Move(300, 100));
    const std::optional<int> code = program::StartUp(once.app());
    if (code) {
      Fail(state, "start-up ended with code " + std::to_string(*code));
      return;
    }
    if (once.machine().vga.Mode() != platform::kGraphicsMode) {
      Fail(state, "start-up left the screen out of graphics mode");
      return;
    }
    if (!Passed(state, CanvasShowsBand(once.app(), "the canvas after start-up"))) return;
    const std::uint8_t* panel = once.machine().vga.PlaneData(0) + app::kCanvasBytes;
    if (std::all_of(panel, panel + (platform::kPlaneBytes - app::kCanvasBytes),
                    [&](std::uint8_t b) { return b == panel[0]; })) {
      Fail(state, "start-up drew no panel");
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    Session session(Script().Move(300, 100));
    state.ResumeTiming();
    benchmark::DoNotOptimize(program::StartUp(session.app()));
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// A tool button press: the outline off, the canvas into the planes.
void BM_LeaveTool(benchmark::State& state) {
  {
    // A drawing on the screen is in the picture's planes afterwards.
    Session once(Script().Move(300, 100));
    program::StartUp(once.app());
    app::App& app = once.app();
    app.g.setfillstyle(graphics::kXHatchFill, 9);
    app.g.bar(20, 10, 400, 280);
    app::LeaveTool(app);
    if (!Passed(state, CanvasShowsBand(app, "the picture after leaving the tool"))) return;
  }
  app::App& app = StartedSession(Script().Move(300, 100)).app();
  for (auto _ : state) app::LeaveTool(app);
}
BENCHMARK(BM_LeaveTool)->Unit(benchmark::kMicrosecond);

// One band down or up: store, shift the outline, restore, indicator; the
// button is already up again when the step looks for a held one.
void BM_ScrollStep(benchmark::State& state) {
  {
    // One step down: band 1 on the canvas.
    Session once(Script().Hold(300, 100, 0, 1 << 30));
    program::StartUp(once.app());
    app::App& app = once.app();
    FillPictureWithRows(app);
    app::ScrollBand(app, 400);
    if (app.state.band != 1) {
      Fail(state, "a step down from band 0 went to band " + std::to_string(app.state.band));
      return;
    }
    if (!Passed(state, CanvasShowsBand(app, "the canvas after a step down"))) return;
  }
  app::App& app = StartedSession(Script().Hold(300, 100, 0, 1 << 30)).app();
  bool down = true;
  for (auto _ : state) {
    app::ScrollBand(app, down ? 400 : 365);
    if (app.state.band == 4 || app.state.band == 0) down = !down;
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

// The exit flow's question, with its three buttons.
dialogs::Answer AskToLeave(app::App& app) {
  return dialogs::MessageBox(app,
                             "\xA8"
                             "DESEA SALIR?",
                             dialogs::MessageButtons::SiNoCancel);
}

// Opening a three-button message box and closing it with a press on SI.
void BM_MessageBox(benchmark::State& state) {
  {
    // SI answers, and the screen beneath comes back.
    Script presses;
    for (int i = 0; i < 10; ++i) presses.Hold(240, 320, 1, 1);
    Session once(std::move(presses));
    program::StartUp(once.app());
    const bench_check::Picture before = bench_check::PictureOf(once.machine().vga);
    if (AskToLeave(once.app()) != dialogs::Answer::Si) {
      Fail(state, "a press on SI gave another answer");
      return;
    }
    if (!Passed(state,
                bench_check::ComparePictures("the screen after the message box",
                                             bench_check::PictureOf(once.machine().vga), before)))
      return;
  }
  Script script;
  for (int i = 0; i < 4000; ++i) script.Hold(240, 320, 1, 1);
  app::App& app = StartedSession(std::move(script)).app();
  for (auto _ : state) benchmark::DoNotOptimize(AskToLeave(app));
}
BENCHMARK(BM_MessageBox)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
