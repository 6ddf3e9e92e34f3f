#pragma once
// What the save and load benchmarks of both formats share: the program
// started on the scripted machine with a busy picture, a whole save as the
// user does it without the dialogs, and the check that a load gives the
// saved picture back.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <span>
#include <string>

#include "app/app.h"
#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "files/load_picture.h"
#include "files/save_picture.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace whole_picture {

// The program started on the scripted machine, its picture a busy drawing.
struct Started {
  testing_support::TempFolder folder;
  std::unique_ptr<platform::ScriptedMachine> machine =
      testing_support::MakeMachine(platform::Script(), folder);
  std::unique_ptr<app::App> app = std::make_unique<app::App>(machine->machine());
  Started() {
    program::StartUp(*app);
    std::minstd_rand random(7);
    for (auto& plane : app->state.planes->plane) {
      for (std::size_t i = 0; i < plane.size(); ++i) {
        plane[i] =
            static_cast<std::uint8_t>((i / 80) % 7 == 0 ? random() : (i % 80 < 40 ? 0 : 255));
      }
    }
    app::RestoreCanvas(*app);
  }
};

// The canvas stored, the whole picture shown, the file written under
// `name` (its ending chooses the format), the screen redrawn.
inline void SaveWholePicture(app::App& app, const std::string& name) {
  app.mouse.MouseHide();
  app::StoreView(app);
  app::SetScreenViewport(app.g);
  app::ShowWholePicture(app);
  files::WritePictureFile(app, name, pcx::PcxArea{});
  app::RedrawScreen(app);
}

// Loaded over a blank picture, the saved one comes back, on the screen too.
inline bench_check::Mismatch LoadGivesBack(Started& s, const std::string& saved_name) {
  const auto saved = s.app->state.planes->plane;
  s.app->state.planes->Clear();
  app::RestoreCanvas(*s.app);
  std::string name = saved_name;
  files::LoadPicture(*s.app, name);
  if (name.empty()) return saved_name + " not loaded";
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::string plane = ", plane " + std::to_string(k);
    if (auto m = bench_check::CompareBytes("the loaded picture" + plane,
                                           s.app->state.planes->plane[k], saved[k])) {
      return m;
    }
    if (auto m =
            bench_check::CompareBytes("the canvas after loading" + plane,
                                      std::span(s.machine->vga.PlaneData(k), app::kCanvasBytes),
                                      std::span(saved[k]).first(app::kCanvasBytes))) {
      return m;
    }
  }
  return std::nullopt;
}

// Times the load of the whole picture saved under `saved_name`, once it
// has been seen to give the picture back. A picture of the whole size
// loads without a placement: no dialog at all.
inline void TimeWholeLoad(benchmark::State& state, const std::string& saved_name) {
  Started s;
  SaveWholePicture(*s.app, saved_name);
  if (!bench_check::Passed(state, LoadGivesBack(s, saved_name))) return;
  for (auto _ : state) {
    std::string name = saved_name;
    files::LoadPicture(*s.app, name);
    if (name.empty()) bench_check::Fail(state, saved_name + " not loaded");
  }
}

}  // namespace whole_picture
