/*
 * Converts colours between 6-bit levels and file bytes through two tables built at compile time.
 * The palette functions pass all 48 components through the single-value ones, three for each index
 * in turn.
 */
#include "pcx/palette.h"

namespace pcx {

namespace {

constexpr std::array<std::uint8_t, 64> kLevelToByte = [] {
  std::array<std::uint8_t, 64> table{};
  // The factor lies just above 255 / 63, so truncation keeps the top exact: 63 gives 255.00006,
  // hence 255 and not 254.
  for (int level = 0; level < 64; ++level)
    table[level] = static_cast<std::uint8_t>(static_cast<int>(level * 4.04762));
  return table;
}();

// The nearest level to byte x 63 / 255, halves rounded up.
constexpr std::array<std::uint8_t, 256> kByteToLevel = [] {
  std::array<std::uint8_t, 256> table{};
  // Adding 255, half the divisor 510, does the rounding: byte 4 gives 759 / 510 = 1, the level it
  // came from.
  for (int byte = 0; byte < 256; ++byte)
    table[byte] = static_cast<std::uint8_t>((byte * 63 * 2 + 255) / (255 * 2));
  return table;
}();

static_assert(kLevelToByte[63] == 255 && kLevelToByte[21] == 85 && kLevelToByte[1] == 4);
static_assert(kByteToLevel[0] == 0 && kByteToLevel[85] == 21 && kByteToLevel[170] == 42 &&
              kByteToLevel[255] == 63);

}  // namespace

std::uint8_t PcxLevelToByte(std::uint8_t level) {
  // The mask keeps the index inside the table; level 64 wraps to 0.
  return kLevelToByte[level & 63];
}

std::uint8_t PcxByteToLevel(std::uint8_t byte) {
  return kByteToLevel[byte];
}

std::array<std::uint8_t, 48> PcxPaletteBytes(const PcxPalette& palette) {
  std::array<std::uint8_t, 48> bytes{};
  for (int i = 0; i < 16; ++i) {
    bytes[3 * i] = PcxLevelToByte(palette[i].red);
    bytes[3 * i + 1] = PcxLevelToByte(palette[i].green);
    bytes[3 * i + 2] = PcxLevelToByte(palette[i].blue);
  }
  return bytes;
}

PcxPalette PcxPaletteFromBytes(const std::array<std::uint8_t, 48>& bytes) {
  PcxPalette palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] = {PcxByteToLevel(bytes[3 * i]), PcxByteToLevel(bytes[3 * i + 1]),
                  PcxByteToLevel(bytes[3 * i + 2])};
  return palette;
}

}  // namespace pcx
