// Saving and loading as the user does it, without the dialogs: the canvas
// stored, the whole picture shown, the file written or read, the screen
// redrawn; and the file chooser's lists for a folder of 1,000 files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "bench/bench_check.h"
#include "bench/whole_picture.h"
#include "dialogs/file_chooser.h"

namespace {

constexpr const char* kName = "BANCO.PCX";

using whole_picture::SaveWholePicture;
using whole_picture::Started;

// The saved file read back holds the picture's planes.
bench_check::Mismatch SavedFileHoldsPicture(Started& s) {
  return bench_check::ComparePcxFile(kName, bench_check::FileBytes(s.folder.path() / kName),
                                     platform::PlanesOf(std::as_const(s.app->state.planes->plane)));
}

void BM_SaveWholePicture(benchmark::State& state) {
  Started s;
  SaveWholePicture(*s.app, kName);
  if (!bench_check::Passed(state, SavedFileHoldsPicture(s))) return;
  for (auto _ : state) SaveWholePicture(*s.app, kName);
}
BENCHMARK(BM_SaveWholePicture)->Unit(benchmark::kMillisecond);

void BM_LoadWholePicture(benchmark::State& state) {
  whole_picture::TimeWholeLoad(state, kName);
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
