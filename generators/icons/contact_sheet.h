#pragma once

#include <cstdint>
#include <vector>

#include "generators/icons/icon_sheet.h"
#include "generators/icons/picture.h"

namespace assets {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // red, green, blue of each pixel, row by row
};

// A picture of the whole icon sheet for people: every icon at four times
// its size with its number and title, the option icons grouped in the rows
// of their tools' option dialogs, the name plate, and the control panel as
// the program draws it (its screen rows, in palette indexes).
RgbImage DrawContactSheet(const IconSheet& sheet, const Picture& panel);

}  // namespace assets
