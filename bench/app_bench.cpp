#include <benchmark/benchmark.h>

#include "app/panel_buttons.h"
#include "dialogs/message_box.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::Session;

// A started program on the scripted machine, its main loop not entered.
Session& StartedSession(Script script) {
  static std::unique_ptr<Session> session;
  session = std::make_unique<Session>(std::move(script));
  app::StartUp(session->app());
  return *session;
}

// Everything start-up does apart from the window system: icon sheet, state,
// trackers, the whole panel and the picture store.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Session session(Script().Move(300, 100));
    state.ResumeTiming();
    benchmark::DoNotOptimize(app::StartUp(session.app()));
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// A tool button press: the outline off, the canvas into the planes.
void BM_LeaveTool(benchmark::State& state) {
  app::App& app = StartedSession(Script().Move(300, 100)).app();
  for (auto _ : state) app::LeaveTool(app);
}
BENCHMARK(BM_LeaveTool)->Unit(benchmark::kMicrosecond);

// One band down or up: store, shift the outline, restore, indicator; the
// button is already up again when the step looks for a held one.
void BM_ScrollStep(benchmark::State& state) {
  app::App& app = StartedSession(Script().Hold(300, 100, 0, 1 << 30)).app();
  bool down = true;
  for (auto _ : state) {
    app::ScrollBand(app, down ? 400 : 365);
    if (app.state.band == 4 || app.state.band == 0) down = !down;
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

// Opening a three-button message box and closing it with a press on SI.
void BM_MessageBox(benchmark::State& state) {
  Script script;
  for (int i = 0; i < 4000; ++i) script.Hold(240, 320, 1, 1);
  app::App& app = StartedSession(std::move(script)).app();
  for (auto _ : state)
    benchmark::DoNotOptimize(dialogs::MessageBox(app,
                                                 "\xA8"
                                                 "DESEA SALIR?",
                                                 3));
}
BENCHMARK(BM_MessageBox)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
