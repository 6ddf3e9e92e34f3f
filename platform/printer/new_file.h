#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The name a print takes when `path` is taken: "out.pdf", then "out-2.pdf",
// "out-3.pdf" and so on (the number before the last dot of the file's own
// name).
std::string NumberedName(const std::string& path, int number);

// Writes the bytes as a new file under `path`, or the first of its numbered
// names that nothing has, never replacing or following anything there. The
// file appears whole under its name (written unnamed first where the file
// system offers it), or not at all; the name it took, or none on failure.
std::optional<std::string> WriteNewFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes);

}  // namespace platform
