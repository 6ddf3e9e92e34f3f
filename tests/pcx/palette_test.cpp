// The palette in the header: 6-bit levels out as bytes and back.
#include "pcx/palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Palette, EveryLevelComesBackUnchanged) {
  for (int level = 0; level < 64; ++level) {
    const auto byte = pcx::PcxLevelToByte(static_cast<std::uint8_t>(level));
    // The cast makes a failure print a number; a byte type would be streamed as a character.
    EXPECT_EQ(pcx::PcxByteToLevel(byte), level) << "written as " << int(byte);
  }
}

TEST(Palette, LevelsAreWrittenAsTheyWereDesigned) {
  // level x 4.04762, truncated.
  const std::pair<int, int> cases[] = {{0, 0},    {1, 4},    {2, 8},   {21, 85},
                                       {42, 170}, {62, 250}, {63, 255}};
  // 62 x 4.04762 is 250.95, so a change from truncating to rounding would give 251 and fail here.
  for (auto [level, byte] : cases)
    EXPECT_EQ(pcx::PcxLevelToByte(static_cast<std::uint8_t>(level)), byte) << level;
}

TEST(Palette, EveryByteReadsAsTheNearestLevel) {
  for (int byte = 0; byte < 256; ++byte) {
    // The unrounded level: byte 4 gives 0.988, so only level 1 is within 0.5 of it.
    const double exact = byte * 63.0 / 255.0;
    EXPECT_LE(std::abs(pcx::PcxByteToLevel(static_cast<std::uint8_t>(byte)) - exact), 0.5) << byte;
  }
  EXPECT_EQ(pcx::PcxByteToLevel(0), 0);
  EXPECT_EQ(pcx::PcxByteToLevel(85), 21);
  EXPECT_EQ(pcx::PcxByteToLevel(170), 42);
  EXPECT_EQ(pcx::PcxByteToLevel(255), 63);
}

TEST(Palette, TriplesAreRedGreenBlueInIndexOrder) {
  pcx::PcxPalette palette{};
  palette[0] = {63, 0, 21};
  palette[15] = {1, 42, 2};
  const auto bytes = pcx::PcxPaletteBytes(palette);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 85);
  // Colour 15 starts at byte 15 x 3 = 45, and its levels 1, 42 and 2 are written as 4, 170 and 8.
  EXPECT_EQ(bytes[45], 4);
  EXPECT_EQ(bytes[46], 170);
  EXPECT_EQ(bytes[47], 8);
  EXPECT_EQ(pcx::PcxPaletteFromBytes(bytes), palette);
}

}  // namespace
