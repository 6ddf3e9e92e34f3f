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

// The image a record's header describes must fit the record: a sheet that
// claims more rows or columns than its records hold is as bad as a short
// one.
bool HeaderFitsRecord(const std::vector<std::uint8_t>& record) {
  const unsigned width = (record[0] | record[1] << 8) + 1u;
  const unsigned height = (record[2] | record[3] << 8) + 1u;
  const unsigned long long bytes = (width + 7ull) / 8 * 4 * height + 6;
  return bytes <= record.size();
}

}  // namespace

std::optional<IconSheetFailure> LoadIconSheet(platform::Dos& dos, const std::string& program_folder,
                                              IconSheet& sheet) {
  const auto opened = OpenSheet(dos, program_folder);
  if (!opened.Ok()) return OpenFailure(opened.error);
  FileCloser closer{dos, opened.value};

  bool short_file = false;
  auto read_record = [&](std::vector<std::uint8_t>& record, unsigned size) {
    if (short_file) return;
    record.assign(size, 0);
    const auto got = dos.Read(opened.value, std::span<std::uint8_t>(record));
    if (!got.Ok() || got.value != size || !HeaderFitsRecord(record)) short_file = true;
  };
  for (auto& icon : sheet.tool_icons) read_record(icon, kToolIconBytes);
  for (auto& icon : sheet.option_icons) read_record(icon, kOptionIconBytes);
  for (auto& icon : sheet.arrow_icons) read_record(icon, kArrowIconBytes);
  read_record(sheet.name_plate, kNamePlateBytes);
  if (short_file) {
    return IconSheetFailure{100, "Error de ejecuci\xA2n 100: iconos.pic est\xA0 incompleto"};
  }
  return std::nullopt;
}

}  // namespace app
