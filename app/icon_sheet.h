#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace app {

// The pictures of the user interface, read once from iconos.pic: each one
// an image in the graphics library's getimage layout. Numbered from 1.
struct IconSheet {
  std::array<std::vector<std::uint8_t>, 19> tool_icons;
  std::array<std::vector<std::uint8_t>, 66> option_icons;
  std::array<std::vector<std::uint8_t>, 8> arrow_icons;
  std::vector<std::uint8_t> name_plate;

  std::span<const std::uint8_t> ToolIcon(int n) const { return tool_icons[n - 1]; }
  std::span<const std::uint8_t> OptionIcon(int n) const { return option_icons[n - 1]; }
  std::span<const std::uint8_t> ArrowIcon(int n) const { return arrow_icons[n - 1]; }
};

// The size of each record, in file order.
inline constexpr unsigned kToolIconBytes = 470;
inline constexpr unsigned kOptionIconBytes = 234;
inline constexpr unsigned kArrowIconBytes = 78;
inline constexpr unsigned kNamePlateBytes = 5906;
inline constexpr unsigned kIconSheetBytes = 30904;

// The image of each kind of record: its record's header must give exactly
// these sizes.
struct IconSize {
  unsigned width;
  unsigned height;
  unsigned bytes;
};
inline constexpr IconSize kToolIcon{29, 29, kToolIconBytes};
inline constexpr IconSize kOptionIcon{19, 19, kOptionIconBytes};
inline constexpr IconSize kArrowIcon{9, 9, kArrowIconBytes};
inline constexpr IconSize kNamePlate{196, 59, kNamePlateBytes};

// Why the sheet could not be read: the run-time error code (the DOS error of
// the open, or 100 for a file that ends too soon) and its report.
struct IconSheetFailure {
  int exit_code;
  std::string report;  // code page 437
};

// Reads "iconos.pic" from the current directory, or else from the folder
// the program was started from (a DOS name ending in a backslash; empty
// when unknown), or else from ..\SHARE\PINTAVELOZ\ beside that folder,
// where an installed program keeps its data.
std::optional<IconSheetFailure> LoadIconSheet(platform::Dos& dos, const std::string& program_folder,
                                              IconSheet& sheet);

}  // namespace app
