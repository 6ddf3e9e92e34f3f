#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/icon_sheet.h"
#include "generators/icons/icon_source.h"
#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

// Every picture of iconos.pic, numbered as the program numbers them (index
// 0 holds icon 1).
struct IconSheet {
  std::vector<Icon> tools;  // as kSections gives their counts and sizes
  std::vector<Icon> options;
  std::vector<Icon> arrows;
  Picture name_plate;  // kNamePlateWidth x kNamePlateHeight
};

// The program reads the file as records of fixed sizes; pictures of other
// sizes would shift every record after them.
inline constexpr std::size_t kIconSheetSize = app::kIconSheetBytes;

// Puts the icons of all sources in their places; fails when a number is
// given twice or missing, naming the file and line.
Result<IconSheet> AssembleIconSheet(const std::vector<IconSource>& sources, Picture name_plate);

// The file's bytes: tool icons, option icons, arrow icons, then the plate,
// each an image record.
std::vector<std::uint8_t> EncodeIconSheet(const IconSheet& sheet);

}  // namespace assets
