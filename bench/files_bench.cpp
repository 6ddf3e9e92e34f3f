// Saving and loading as the user does it, without the dialogs: the canvas
// stored, the whole picture shown, the file written or read, the screen
// redrawn; and the file chooser's lists for a folder of 1,000 files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "dialogs/file_chooser.h"
#include "files/load_picture.h"
#include "files/save_picture.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace {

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

void SaveWholePicture(app::App& app) {
  app.mouse.MouseHide();
  app::StoreView(app);
  app::SetScreenViewport(app.g);
  app::ShowWholePicture(app);
  files::WritePictureFile(app, "BANCO.PCX", pcx::PcxArea{});
  app::RedrawScreen(app);
}

// The saved file read back holds the picture's planes.
bench_check::Mismatch SavedFileHoldsPicture(Started& s) {
  return bench_check::ComparePcxFile("BANCO.PCX",
                                     bench_check::FileBytes(s.folder.path() / "BANCO.PCX"),
                                     platform::PlanesOf(std::as_const(s.app->state.planes->plane)));
}

void BM_SaveWholePicture(benchmark::State& state) {
  Started s;
  SaveWholePicture(*s.app);
  if (!bench_check::Passed(state, SavedFileHoldsPicture(s))) return;
  for (auto _ : state) SaveWholePicture(*s.app);
}
BENCHMARK(BM_SaveWholePicture)->Unit(benchmark::kMillisecond);

// Loaded over a blank picture, the saved one comes back, on the screen too.
bench_check::Mismatch LoadGivesBack(Started& s) {
  const auto saved = s.app->state.planes->plane;
  s.app->state.planes->Clear();
  app::RestoreCanvas(*s.app);
  std::string name = "BANCO.PCX";
  files::LoadPicture(*s.app, name);
  if (name.empty()) return "BANCO.PCX not loaded";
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

// A 640 x 480 file loads without a placement: no dialog at all.
void BM_LoadWholePicture(benchmark::State& state) {
  Started s;
  SaveWholePicture(*s.app);
  if (!bench_check::Passed(state, LoadGivesBack(s))) return;
  for (auto _ : state) {
    std::string name = "BANCO.PCX";
    files::LoadPicture(*s.app, name);
    if (name.empty()) bench_check::Fail(state, "BANCO.PCX not loaded");
  }
}
BENCHMARK(BM_LoadWholePicture)->Unit(benchmark::kMillisecond);

void BM_ListFolderOf1000Files(benchmark::State& state) {
  Started s;
  for (int n = 0; n < 1000; ++n) {
    std::ofstream(s.folder.path() / ("F" + std::to_string(10000 + n) + ".PCX")) << 'x';
  }
  {
    // The list holds the first names in order, as many as it can.
    dialogs::FileChooserFields fields;
    fields.directory.text = s.app->machine.dos.CurrentDirectory();
    fields.name.text = "*.PCX";
    dialogs::FillFileLists(*s.app, fields);
    if (fields.files.count != widgets::kMostListItems) {
      bench_check::Fail(state, "the list holds " + std::to_string(fields.files.count) + " files");
      return;
    }
    for (int i = 0; i < fields.files.count; ++i) {
      const std::string expected = "F" + std::to_string(10000 + i) + ".PCX";
      if (fields.files.items[i] != expected) {
        bench_check::Fail(state, "list item " + std::to_string(i) + " is " + fields.files.items[i] +
                                     ", expected " + expected);
        return;
      }
    }
  }
  for (auto _ : state) {
    dialogs::FileChooserFields fields;
    fields.directory.text = s.app->machine.dos.CurrentDirectory();
    fields.name.text = "*.PCX";
    widgets::PlaceList(s.app->g, fields.files, 200, 230, 300, 300, 15);
    widgets::PlaceList(s.app->g, fields.directories, 325, 230, 425, 300, 15);
    dialogs::FillFileLists(*s.app, fields);
    benchmark::DoNotOptimize(fields.files.count);
  }
}
BENCHMARK(BM_ListFolderOf1000Files)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
