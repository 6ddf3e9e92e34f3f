#pragma once

#include <cstdint>
#include <vector>

#include "generators/icons/icon_sheet.h"

namespace assets {

// A picture of the whole icon sheet for people: every icon at four times
// its size with its number and title, the option icons grouped in the rows
// of their tools' option dialogs, the name plate, and a mock of the control
// panel as the program lays it out. Returned as a binary PPM file.
std::vector<std::uint8_t> DrawContactSheet(const IconSheet& sheet);

}  // namespace assets
