#pragma once

#include <string_view>

namespace platform {

// Whether a DOS name matches a pattern, without regard to case. As DOS does
// it, name and pattern each split at their last dot into a name part and an
// extension, and the parts match separately: `*` stands for any run of
// characters, `?` for one character or for nothing at the end of a part.
// So `*.*` matches every name, `*.PCX` every name with the extension PCX,
// `*` only names without an extension, and `CASA????.PCX` also CASA.PCX.
// The entries `.` and `..` are names without an extension.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
