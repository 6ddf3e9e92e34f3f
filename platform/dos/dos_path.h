#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A DOS path taken apart, before any lookup: `C:\DIBUJOS\CASA.PCX`,
// `..\CASA.PCX`, `A:CASA.PCX`.
struct DosPath {
  char drive = 0;                       // 'A'..'Z', or 0 for the current drive
  bool from_root = false;               // a backslash follows the drive
  std::vector<std::string> components;  // CP437; "." and ".." as written
  bool ends_with_separator = false;
};

// Nothing when the text cannot be a DOS path: a component that is not a
// valid name or pattern (a slash, a NUL or other control byte, a colon
// other than the drive's), or two backslashes in a row.
std::optional<DosPath> ParseDosPath(std::string_view cp437);

}  // namespace platform
