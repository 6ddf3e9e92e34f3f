#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generators/icons/icon_sheet.h"
#include "generators/icons/result.h"

namespace assets {

// Reads the pixel-art files and the name plate's letters and puts every
// picture in its place; fails with the file (and line) at fault.
Result<IconSheet> ReadIconSheetSources(const std::string& plate_path,
                                       const std::vector<std::string>& source_paths);

// A whole file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);

// Writes the bytes as the whole file; false when that fails.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assets
