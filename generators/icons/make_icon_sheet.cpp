// Draws iconos.pic from the pixel-art sources, and on request a contact
// sheet of every icon for people to look at.
//
//   make_icon_sheet --out iconos.pic --plate name_plate.txt
//                   [--contact-sheet icons.ppm] SOURCE.txt...

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/contact_sheet.h"
#include "generators/icons/icon_sheet.h"
#include "generators/icons/icon_source.h"
#include "generators/icons/name_plate.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_icon_sheet: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_path;
  std::string plate_path;
  std::string contact_path;
  std::vector<std::string> source_paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--out" || arg == "--plate" || arg == "--contact-sheet") && i + 1 < argc) {
      std::string& target = arg == "--out"     ? out_path
                            : arg == "--plate" ? plate_path
                                               : contact_path;
      target = argv[++i];
    } else if (arg.starts_with("--")) {
      return Fail("unknown option " + std::string(arg));
    } else {
      source_paths.emplace_back(arg);
    }
  }
  if (out_path.empty() || plate_path.empty() || source_paths.empty()) {
    return Fail(
        "usage: make_icon_sheet --out FILE --plate PLATE.txt [--contact-sheet FILE.ppm] "
        "SOURCE.txt...");
  }

  std::vector<assets::IconSource> sources;
  for (const std::string& path : source_paths) {
    std::string text;
    if (!ReadFile(path, text)) return Fail("cannot read " + path);
    assets::Result<assets::IconSource> source = assets::ParseIconSource(path, text);
    if (!source.ok()) return Fail(source.error());
    sources.push_back(std::move(source.value()));
  }

  std::string plate_text;
  if (!ReadFile(plate_path, plate_text)) return Fail("cannot read " + plate_path);
  assets::Result<assets::NamePlateSource> plate_source =
      assets::ParseNamePlateSource(plate_path, plate_text);
  if (!plate_source.ok()) return Fail(plate_source.error());
  assets::Result<assets::Picture> plate = assets::DrawNamePlate(plate_source.value());
  if (!plate.ok()) return Fail(plate.error());

  assets::Result<assets::IconSheet> sheet =
      assets::AssembleIconSheet(sources, std::move(plate.value()));
  if (!sheet.ok()) return Fail(sheet.error());

  const std::vector<std::uint8_t> bytes = assets::EncodeIconSheet(sheet.value());
  if (bytes.size() != assets::kIconSheetSize) {
    return Fail("encoded " + std::to_string(bytes.size()) + " bytes instead of " +
                std::to_string(assets::kIconSheetSize));
  }
  if (!WriteFile(out_path, bytes)) return Fail("cannot write " + out_path);

  if (!contact_path.empty() && !WriteFile(contact_path, assets::DrawContactSheet(sheet.value()))) {
    return Fail("cannot write " + contact_path);
  }
  return 0;
}
