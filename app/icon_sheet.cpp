#include "app/icon_sheet.h"

#include <span>

namespace app {
namespace {

constexpr const char* kFileName = "iconos.pic";

struct FileCloser {
  platform::Dos& dos;
  platform::FileHandle handle;
  ~FileCloser() { dos.Close(handle); }
};

IconSheetFailure OpenFailure(platform::DosError error) {
  const int code = static_cast<int>(error);
  return IconSheetFailure{
      code, "Error de ejecuci\xA2n " + std::to_string(code) + ": no se puede abrir iconos.pic"};
}

platform::DosResult<platform::FileHandle> OpenSheet(platform::Dos& dos,
                                                    const std::string& program_folder) {
  auto opened = dos.Open(kFileName);
  const bool missing = opened.error == platform::DosError::kFileNotFound ||
                       opened.error == platform::DosError::kPathNotFound;
  if (opened.Ok() || !missing || program_folder.empty()) return opened;
  // Beside the program, as a build leaves it; then in the data folder of an
  // installed program (bin\pintaveloz finds share\pintaveloz\iconos.pic).
  for (const char* folder : {"", "..\\SHARE\\PINTAVELOZ\\"}) {
    auto found = dos.Open(program_folder + folder + kFileName);
    if (found.Ok()) return found;
  }
  // The report names what went wrong in the current directory.
  return opened;
}

// A record must describe exactly the icon its place draws: any other size,
// even one that fits the record, would be drawn across the screen by
// putimage, so such a sheet is as bad as a short one.
bool HeaderDescribes(const std::vector<std::uint8_t>& record, unsigned width, unsigned height) {
  const unsigned claimed_width = (record[0] | record[1] << 8) + 1u;
  const unsigned claimed_height = (record[2] | record[3] << 8) + 1u;
  return claimed_width == width && claimed_height == height;
}

}  // namespace

std::optional<IconSheetFailure> LoadIconSheet(platform::Dos& dos, const std::string& program_folder,
                                              IconSheet& sheet) {
  const auto opened = OpenSheet(dos, program_folder);
  if (!opened.Ok()) return OpenFailure(opened.error);
  FileCloser closer{dos, opened.value};

  bool short_file = false;
  auto read_record = [&](std::vector<std::uint8_t>& record, const IconSize& icon) {
    if (short_file) return;
    record.assign(icon.bytes, 0);
    const auto got = dos.Read(opened.value, std::span<std::uint8_t>(record));
    if (!got.Ok() || got.value != icon.bytes || !HeaderDescribes(record, icon.width, icon.height))
      short_file = true;
  };
  for (auto& icon : sheet.tool_icons) read_record(icon, kToolIcon);
  for (auto& icon : sheet.option_icons) read_record(icon, kOptionIcon);
  for (auto& icon : sheet.arrow_icons) read_record(icon, kArrowIcon);
  read_record(sheet.name_plate, kNamePlate);
  if (short_file) {
    return IconSheetFailure{100, "Error de ejecuci\xA2n 100: iconos.pic est\xA0 incompleto"};
  }
  return std::nullopt;
}

}  // namespace app
