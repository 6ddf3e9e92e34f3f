// Draws docs/tour/: one screenshot of the real program for every shot of
// the tour, and the page that shows them.
//   tour --sheet iconos.pic --out docs/tour
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "generators/tour/tour_shots.h"

namespace {

int Usage() {
  std::cerr << "usage: tour --sheet ICONOS.PIC --out FOLDER\n";
  return 2;
}

// Pictures of shots that are no longer in the tour would stay committed
// without a line on the page.
void RemoveOthers(const std::filesystem::path& out) {
  std::set<std::string> names;
  for (const tour::Shot& shot : tour::Shots()) names.insert(std::string(shot.name) + ".png");
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".png" && !names.contains(path.filename().string())) {
      std::filesystem::remove(path);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path sheet;
  std::filesystem::path out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--sheet") {
      sheet = argv[i + 1];
    } else if (flag == "--out") {
      out = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (sheet.empty() || out.empty() || argc % 2 == 0) return Usage();
  std::filesystem::create_directories(out);
  int failures = 0;
  for (const tour::Shot& shot : tour::Shots()) {
    const std::string fault =
        tour::RenderShot(shot, sheet, out / (std::string(shot.name) + ".png"));
    if (!fault.empty()) {
      std::cerr << "tour: " << shot.name << ": " << fault << "\n";
      ++failures;
    }
  }
  RemoveOthers(out);
  std::ofstream page(out / "README.md", std::ios::binary);
  page << tour::TourPage();
  page.close();
  if (!page) {
    std::cerr << "tour: cannot write " << (out / "README.md").string() << "\n";
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
