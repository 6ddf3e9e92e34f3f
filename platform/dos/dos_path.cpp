/*
 * Splits the text of a DOS path into its parts without consulting the host, leaving "." and ".."
 * for the caller to resolve.
 */
#include "platform/dos/dos_path.h"

#include "platform/dos/dos_names.h"

namespace platform {

std::optional<DosPath> ParseDosPath(std::string_view cp437) {
  DosPath path;
  std::string_view rest = cp437;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = static_cast<char>(DosUpper(static_cast<unsigned char>(rest[0])));
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    path.drive = letter;
    rest.remove_prefix(2);
  }
  if (!rest.empty() && rest.front() == '\\') {
    path.from_root = true;
    rest.remove_prefix(1);
  }
  // A bare drive or root, such as C: alone, ends here with no components. Going on would produce
  // one empty component and refuse the path.
  if (rest.empty()) return path;
  // Only one backslash is removed, so a second one at the end still leaves an empty component,
  // which the loop refuses.
  if (rest.back() == '\\') {
    path.ends_with_separator = true;
    rest.remove_suffix(1);
  }
  while (true) {
    const auto separator = rest.find('\\');
    const std::string_view component = rest.substr(0, separator);
    if (component != "." && component != ".." && !IsValidDosName(component, NameKind::kPattern)) {
      return std::nullopt;
    }
    path.components.emplace_back(component);
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return path;
}

}  // namespace platform
