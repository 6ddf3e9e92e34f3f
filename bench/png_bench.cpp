// Saving and loading the whole picture as PNG as the user does it, without
// the dialogs: the canvas stored, the whole picture shown, the file written
// or read, the screen redrawn. The saved file is first read back by
// libpng's own simplified reader, pixel by pixel against the planes.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>
#include <random>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "files/load_picture.h"
#include "files/save_picture.h"
#include "pcx/palette.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace {

constexpr const char* kName = "BANCO.PNG";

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
  files::WritePictureFile(app, kName, pcx::PcxArea{});
  app::RedrawScreen(app);
}

// The file as libpng's simplified reader gives it, red, green, blue a
// pixel: each the screen's colour of the picture's pixel there.
bench_check::Mismatch SavedFileHoldsPicture(Started& s) {
  const std::vector<std::uint8_t> file = bench_check::FileBytes(s.folder.path() / kName);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    return std::string("libpng does not read ") + kName;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!read || image.width != 640 || image.height != 480) return std::string("not a 640 x 480 PNG");
  const bench_check::Picture picture =
      bench_check::PictureOf(std::as_const(s.app->state.planes->plane));
  const platform::Vga& vga = s.machine->vga;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const platform::DacColour c = vga.DacRegister(vga.PaletteRegister(picture.Get(x, y)));
      const std::uint8_t* p = rgb.data() + 3 * (static_cast<std::size_t>(y) * 640 + x);
      if (p[0] != pcx::PcxLevelToByte(c.red) || p[1] != pcx::PcxLevelToByte(c.green) ||
          p[2] != pcx::PcxLevelToByte(c.blue)) {
        return "the PNG's pixel at " + bench_check::At(x, y) + " is not the picture's colour";
      }
    }
  }
  return std::nullopt;
}

void BM_PngSaveWholePicture(benchmark::State& state) {
  Started s;
  SaveWholePicture(*s.app);
  if (!bench_check::Passed(state, SavedFileHoldsPicture(s))) return;
  for (auto _ : state) SaveWholePicture(*s.app);
  state.counters["file_bytes"] =
      static_cast<double>(bench_check::FileBytes(s.folder.path() / kName).size());
}
BENCHMARK(BM_PngSaveWholePicture)->Unit(benchmark::kMillisecond);

// Loaded over a blank picture, the saved one comes back, on the screen too.
bench_check::Mismatch LoadGivesBack(Started& s) {
  const auto saved = s.app->state.planes->plane;
  s.app->state.planes->Clear();
  app::RestoreCanvas(*s.app);
  std::string name = kName;
  files::LoadPicture(*s.app, name);
  if (name.empty()) return std::string(kName) + " not loaded";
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

// A 640 x 480 PNG loads without a placement: no dialog at all.
void BM_PngLoadWholePicture(benchmark::State& state) {
  Started s;
  SaveWholePicture(*s.app);
  if (!bench_check::Passed(state, LoadGivesBack(s))) return;
  for (auto _ : state) {
    std::string name = kName;
    files::LoadPicture(*s.app, name);
    if (name.empty()) bench_check::Fail(state, std::string(kName) + " not loaded");
  }
}
BENCHMARK(BM_PngLoadWholePicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
