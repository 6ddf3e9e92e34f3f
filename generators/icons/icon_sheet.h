#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generators/icons/icon_source.h"
#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

// Every picture of iconos.pic, numbered as the program numbers them (index
// 0 holds icon 1).
struct IconSheet {
  std::vector<Icon> tools;    // 19 of 29 x 29
  std::vector<Icon> options;  // 66 of 19 x 19
  std::vector<Icon> arrows;   // 8 of 9 x 9
  Picture name_plate;         // 196 x 59
};

// 19 x 470 + 66 x 234 + 8 x 78 + 5906 bytes.
inline constexpr std::size_t kIconSheetSize = 30904;

// Puts the icons of all sources in their places; fails when a number is
// given twice or missing, naming the file and line.
Result<IconSheet> AssembleIconSheet(const std::vector<IconSource>& sources, Picture name_plate);

// The file's bytes: tool icons, option icons, arrow icons, then the plate,
// each an image record.
std::vector<std::uint8_t> EncodeIconSheet(const IconSheet& sheet);

}  // namespace assets
