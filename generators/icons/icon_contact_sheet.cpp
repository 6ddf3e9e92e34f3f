// Draws the contact sheet of the icon sheet as a PNG file: every icon from
// the pixel-art sources with its title, and the control panel as the
// program draws it with the built iconos.pic.
//
//   icon_contact_sheet --sheet DIR/iconos.pic --plate name_plate.txt
//                      --out icons.png SOURCE.txt...

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/contact_sheet.h"
#include "generators/icons/icon_sheet.h"
#include "generators/icons/program_panel.h"
#include "generators/icons/sheet_files.h"
#include "generators/png/png_writer.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "icon_contact_sheet: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sheet_path;
  std::string plate_path;
  std::string out_path;
  std::vector<std::string> source_paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--sheet" || arg == "--plate" || arg == "--out") && i + 1 < argc) {
      std::string& target = arg == "--sheet"   ? sheet_path
                            : arg == "--plate" ? plate_path
                                               : out_path;
      target = argv[++i];
    } else if (arg.starts_with("--")) {
      return Fail("unknown option " + std::string(arg));
    } else {
      source_paths.emplace_back(arg);
    }
  }
  if (sheet_path.empty() || plate_path.empty() || out_path.empty() || source_paths.empty()) {
    return Fail(
        "usage: icon_contact_sheet --sheet DIR/iconos.pic --plate PLATE.txt --out FILE.png "
        "SOURCE.txt...");
  }
  // The program's loader looks for the sheet by this name.
  const std::filesystem::path sheet_file(sheet_path);
  if (sheet_file.filename() != "iconos.pic") return Fail(sheet_path + " is not called iconos.pic");

  const assets::Result<assets::IconSheet> sheet =
      assets::ReadIconSheetSources(plate_path, source_paths);
  if (!sheet.ok()) return Fail(sheet.error());

  // The panel shows the file, the rest of the sheet the sources: they must
  // be the same pictures.
  const auto built = assets::ReadFileBytes(sheet_path);
  if (!built) return Fail("cannot read " + sheet_path);
  if (*built != assets::EncodeIconSheet(sheet.value())) {
    return Fail(sheet_path + " is not the sheet these sources make; build the iconos target");
  }

  std::string folder = sheet_file.parent_path().string();
  if (folder.empty()) folder = ".";
  const assets::Result<assets::Picture> panel = assets::DrawProgramPanel(folder);
  if (!panel.ok()) return Fail(panel.error());

  const assets::RgbImage image = assets::DrawContactSheet(sheet.value(), panel.value());
  if (!png::WritePng(out_path, image.width, image.height, image.rgb)) {
    return Fail("cannot write " + out_path);
  }
  return 0;
}
