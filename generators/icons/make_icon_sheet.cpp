// Draws iconos.pic from the pixel-art sources.
//
//   make_icon_sheet --out iconos.pic --plate name_plate.txt SOURCE.txt...

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/icon_sheet.h"
#include "generators/icons/sheet_files.h"

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "make_icon_sheet: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_path;
  std::string plate_path;
  std::vector<std::string> source_paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that stands last, without a value, drops to the next branch and is reported as
    // unknown.
    if ((arg == "--out" || arg == "--plate") && i + 1 < argc) {
      (arg == "--out" ? out_path : plate_path) = argv[++i];
    } else if (arg.starts_with("--")) {
      return Fail("unknown option " + std::string(arg));
    } else {
      source_paths.emplace_back(arg);
    }
  }
  if (out_path.empty() || plate_path.empty() || source_paths.empty()) {
    return Fail("usage: make_icon_sheet --out FILE --plate PLATE.txt SOURCE.txt...");
  }

  const assets::Result<assets::IconSheet> sheet =
      assets::ReadIconSheetSources(plate_path, source_paths);
  if (!sheet.ok()) return Fail(sheet.error());

  const std::vector<std::uint8_t> bytes = assets::EncodeIconSheet(sheet.value());
  // The record sizes are fixed at compile time, but the lists and pictures are filled at run time,
  // so the total is checked once more before anything is written.
  if (bytes.size() != assets::kIconSheetSize) {
    return Fail("encoded " + std::to_string(bytes.size()) + " bytes instead of " +
                std::to_string(assets::kIconSheetSize));
  }
  // Writing comes last: when the sources fail to read or encode, the run ends before it touches
  // the output file.
  if (!assets::WriteFileBytes(out_path, bytes)) return Fail("cannot write " + out_path);
  return 0;
}
