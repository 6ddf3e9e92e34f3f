#pragma once

#include <array>
#include <cstdint>

namespace app {

// How dark each palette index prints and turns grey: 0 white .. 16 black,
// for the default colours (0 black 16, 7 light grey 4, 8 dark grey 12, 14
// yellow 1, 15 white 0). No two indexes share a level and 8 is not used. A
// palette changed in the palette editor leaves it as it is.
inline constexpr std::array<std::int16_t, 16> kGreyLevel = {16, 15, 11, 7, 14, 13, 10, 4,
                                                            12, 9,  3,  2, 6,  5,  1,  0};

inline int GreyLevel(int colour) {
  return kGreyLevel[static_cast<unsigned>(colour) & 15];
}

// The printer's 4 x 4 thresholds 1..16, by column mod 4 and row mod 4.
inline constexpr std::int16_t kPrintDitherMatrix[4][4] = {
    {1, 9, 3, 11},
    {13, 5, 15, 7},
    {4, 12, 2, 10},
    {16, 8, 14, 6},
};

// The threshold of a pixel; the remainders are taken non-negative, so a
// column or row left of or above the screen still finds its cell.
inline int PrintDitherThreshold(int column, int row) {
  return kPrintDitherMatrix[column & 3][row & 3];
}

}  // namespace app
