// Saving and loading the whole picture as PNG as the user does it, without
// the dialogs: the canvas stored, the whole picture shown, the file written
// or read, the screen redrawn. The saved file is first read back by
// libpng's own simplified reader, pixel by pixel against the planes.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "bench/bench_check.h"
#include "bench/whole_picture.h"
#include "pcx/palette.h"

namespace {

constexpr const char* kName = "BANCO.PNG";

using whole_picture::SaveWholePicture;
using whole_picture::Started;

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
  SaveWholePicture(*s.app, kName);
  if (!bench_check::Passed(state, SavedFileHoldsPicture(s))) return;
  for (auto _ : state) SaveWholePicture(*s.app, kName);
  state.counters["file_bytes"] =
      static_cast<double>(bench_check::FileBytes(s.folder.path() / kName).size());
}
BENCHMARK(BM_PngSaveWholePicture)->Unit(benchmark::kMillisecond);

void BM_PngLoadWholePicture(benchmark::State& state) {
  whole_picture::TimeWholeLoad(state, kName);
}
BENCHMARK(BM_PngLoadWholePicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
