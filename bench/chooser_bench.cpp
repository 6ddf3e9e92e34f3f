// The file chooser over a folder of 10,000 pictures: from the load button's
// call to the chooser's first full drawing, when it waits for the user.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/widgets/list_box.h"
#include "bench/bench_check.h"
#include "dialogs/file_chooser.h"
#include "platform/scripted/scripted_machine.h"
#include "program/startup.h"
#include "tests/support/scenario.h"

namespace {

constexpr int kFiles = 10'000;
constexpr const char* kFolders[] = {"viejos", "BOCETOS", "Archivo"};

// The program started on the scripted machine over a folder of 10,000
// pictures, made in a shuffled order and with mixed capitals, and a few
// subfolders. The script is empty: the chooser's first wait for the user
// ends it.
struct Started {
  testing_support::TempFolder folder;
  std::unique_ptr<platform::ScriptedMachine> machine =
      testing_support::MakeMachine(platform::Script(), folder);
  std::unique_ptr<app::App> app = std::make_unique<app::App>(machine->machine());
  std::vector<std::string> names;
  Started() {
    for (int n = 0; n < kFiles; ++n) {
      names.push_back((n % 3 == 0 ? "dibujo" : "Foto") + std::to_string(n) +
                      (n % 2 == 0 ? ".pcx" : ".PCX"));
    }
    std::shuffle(names.begin(), names.end(), std::minstd_rand(11));
    for (const std::string& name : names) std::ofstream(folder.path() / name) << 'x';
    for (const char* sub : kFolders) folder.MakeFolder(sub);
    program::StartUp(*app);
  }
};

// The chooser opened; its first wait for the user ends the script.
void OpenChooser(app::App& app) {
  try {
    dialogs::ChooseFile(app);
  } catch (const platform::ScriptEnded&) {
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What the lists hold by their rule, with a plain sort: the first 100
// names in capitals order (the name as stored breaking a tie), and the
// drive entries followed by the folders in the same order.
std::vector<std::string> PlainFiles(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return Upper(a) != Upper(b) ? Upper(a) < Upper(b) : a < b;
  });
  names.resize(widgets::kMostListItems);
  return names;
}
std::vector<std::string> PlainDirectories() {
  std::vector<std::string> folders(std::begin(kFolders), std::end(kFolders));
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  std::vector<std::string> entries = {"A:\\", "C:\\", "D:\\"};
  for (const std::string& folder : folders) entries.push_back(folder + "\\");
  return entries;
}

bench_check::Mismatch CompareList(const std::string& what, const widgets::ListBox& list,
                                  const std::vector<std::string>& expected) {
  const std::vector<std::string> held(list.full_items.begin(),
                                      list.full_items.begin() + list.count);
  if (held.size() != expected.size()) {
    return what + " holds " + std::to_string(held.size()) + " entries, expected " +
           std::to_string(expected.size());
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i] != expected[i]) {
      return what + " entry " + std::to_string(i + 1) + " is " + held[i] + ", expected " +
             expected[i];
    }
  }
  return std::nullopt;
}

// The lists hold the right names, and the opened chooser shows them: its
// file list looks as a list drawn from the plain names looks.
bench_check::Mismatch ChooserShowsTheNames(Started& s) {
  dialogs::FileChooserFields fields;
  fields.directory.text = s.app->machine.dos.CurrentDirectory();
  fields.name.text = "*.PCX";
  widgets::SetRegion(fields.files, 200, 230, 300, 300);
  widgets::SetRegion(fields.directories, 325, 230, 425, 300);
  dialogs::FillFileLists(*s.app, fields);
  const std::vector<std::string> files = PlainFiles(s.names);
  if (auto m = CompareList("the file list", fields.files, files)) return m;
  if (auto m = CompareList("the directory list", fields.directories, PlainDirectories())) return m;

  OpenChooser(*s.app);
  const bench_check::Picture shown = bench_check::PictureOf(s.machine->vga);
  widgets::ListBox plain;
  widgets::PlaceList(s.app->g, plain, 200, 230, 300, 300, 15);
  for (const std::string& name : files) widgets::AddListItem(s.app->g, plain, name);
  return bench_check::ComparePictures("the chooser's file list",
                                      bench_check::PictureOf(s.machine->vga), shown);
}

void BM_OpenChooserOn10000Files(benchmark::State& state) {
  Started s;
  if (!bench_check::Passed(state, ChooserShowsTheNames(s))) return;
  for (auto _ : state) OpenChooser(*s.app);
}
BENCHMARK(BM_OpenChooserOn10000Files)->Unit(benchmark::kMillisecond);

// The directory search alone, as the chooser makes it for its files.
void BM_FindFirstNextOver10000Files(benchmark::State& state) {
  Started s;
  const platform::Dos& dos = s.app->machine.dos;
  const auto search_all = [&] {
    std::vector<std::string> found;
    platform::DirSearch search;
    for (auto error = dos.FindFirst("C:\\*.PCX", 0, search); error == platform::DosError::kNone;
         error = dos.FindNext(search)) {
      found.push_back(search.Entry().name);
    }
    return found;
  };
  {
    std::vector<std::string> all = s.names;
    std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
      return Upper(a) != Upper(b) ? Upper(a) < Upper(b) : a < b;
    });
    if (search_all() != all) {
      bench_check::Fail(state, "the search does not deliver every name in order");
      return;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(search_all());
}
BENCHMARK(BM_FindFirstNextOver10000Files)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
