/*
 * Checks the way from the VGA's four bit planes to 32-bit pixels, and the registers that steer it.
 * A pixel's four plane bits form a colour number, which a palette register maps to a DAC register
 * holding the actual colour. MakeShownPalette resolves that chain for the current registers, and
 * ScanOutRows then uses the result to write a range of rows at a whole-number scale. The last two
 * tests cover the Vga class alone: the palette loaded by a mode set, and the plane selection for
 * writes and reads.
 */
#include "platform/scanout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/planar.h"
#include "platform/simd_path.h"
#include "platform/vga.h"

namespace platform {
namespace {

// Packs a colour as 0x00RRGGBB without scaling it, so the components must arrive already widened
// from the DAC's 6 bits to 8: 42, 21, 0 has to come in as 0xAA, 0x55, 0x00.
std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, const void*) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

void SetPixel(Vga& vga, int x, int y, int colour) {
  platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, colour);
}

TEST(ScanOut, PlanesGoThroughPaletteRegistersAndDac) {
  Vga vga;
  vga.SetMode(kGraphicsMode);
  // 0b1010 and 0b0101 side by side, so a swapped plane shows.
  SetPixel(vga, 0, 0, 10);
  SetPixel(vga, 1, 0, 5);
  // Pixels 7 and 8 lie on either side of a byte boundary in the planes, which hold eight pixels
  // per byte.
  SetPixel(vga, 7, 0, 6);
  SetPixel(vga, 8, 0, 15);
  const ShownPalette palette = MakeShownPalette(vga, Rgb, nullptr);
  // The filler is none of the colours expected below, so a pixel that was not written can be told
  // from a black one.
  std::vector<std::uint32_t> frame(kScreenWidth * kScreenHeight, 0xDEAD);
  ScanOutRows(vga, palette, 0, 0, 1, reinterpret_cast<std::uint8_t*>(frame.data()),
              kScreenWidth * 4);
  EXPECT_EQ(frame[0], 0x55FF55u);  // light green
  EXPECT_EQ(frame[1], 0xAA00AAu);  // magenta
  EXPECT_EQ(frame[2], 0x000000u);
  EXPECT_EQ(frame[7], 0xAA5500u);  // brown, through DAC register 20
  EXPECT_EQ(frame[8], 0xFFFFFFu);
  EXPECT_EQ(frame[kScreenWidth], 0xDEADu) << "only the asked rows are written";
}

TEST(ScanOut, ScaleRepeatsEachPixelAsABlock) {
  Vga vga;
  vga.SetMode(kGraphicsMode);
  SetPixel(vga, 1, 1, 15);
  const ShownPalette palette = MakeShownPalette(vga, Rgb, nullptr);
  for (const int scale : {2, 3}) {
    const int width = kScreenWidth * scale;
    std::vector<std::uint32_t> frame(width * kScreenHeight * scale, 0);
    ScanOutRows(vga, palette, 0, kScreenHeight - 1, scale,
                reinterpret_cast<std::uint8_t*>(frame.data()), width * 4);
    // Looks at a block of three by three source pixels, so the black neighbours on all sides are
    // checked too. At scale 2 the white pixel (1, 1) must cover columns and rows 2 to 3, at scale
    // 3 columns and rows 3 to 5.
    for (int y = 0; y < 3 * scale; ++y) {
      for (int x = 0; x < 3 * scale; ++x) {
        const bool inside = x >= scale && x < 2 * scale && y >= scale && y < 2 * scale;
        EXPECT_EQ(frame[y * width + x], inside ? 0xFFFFFFu : 0u) << scale << ": " << x << "," << y;
      }
    }
  }
}

// Each fast path must give exactly what the portable one gives, at every
// scale, for any content, and leave the bytes past a row's end alone. Scan-out
// has no AVX-512 path: asking for one must still give a path it has.
TEST(ScanOut, EveryPathMatchesPortablePath) {
  Vga vga;
  vga.SetMode(kGraphicsMode);
  // The fixed seed gives the same noise on every run. The generator relies on unsigned
  // wrap-around, and the bytes are taken from bit 16 up because its low bits repeat quickly.
  unsigned seed = 12345;
  for (int k = 0; k < kPlaneCount; ++k) {
    for (int i = 0; i < kPlaneBytes; ++i) {
      seed = seed * 1103515245 + 12345;
      vga.PlaneData(k)[i] = static_cast<std::uint8_t>(seed >> 16);
    }
  }
  const ShownPalette palette = MakeShownPalette(vga, Rgb, nullptr);
  const struct {
    SimdPath path;
    const char* name;
  } kPaths[] = {{SimdPath::kFastest, "fastest"},
                {SimdPath::kAvx512, "AVX-512 (taken as AVX2)"},
                {SimdPath::kAvx2, "AVX2"},
                {SimdPath::kSsse3, "SSSE3"}};
  for (const int scale : {1, 2, 3}) {
    // A pitch wider than the row, as a window texture may have.
    const int pitch = kScreenWidth * scale * 4 + 12;
    std::vector<std::uint8_t> portable(static_cast<std::size_t>(pitch) * kScreenHeight * scale,
                                       0xEE);
    ScanOutRows(vga, palette, 0, kScreenHeight - 1, scale, portable.data(), pitch,
                SimdPath::kPortable);
    for (const auto& [path, name] : kPaths) {
      if (!SimdPathAvailable(path)) {
        std::printf("%s scan-out not checked: this processor lacks it\n", name);
        continue;
      }
      // Starts with the same filler as the portable buffer. The whole buffers are compared, so a
      // path that writes into the 12 spare bytes after a row fails as well.
      std::vector<std::uint8_t> fast(portable.size(), 0xEE);
      ScanOutRows(vga, palette, 0, kScreenHeight - 1, scale, fast.data(), pitch, path);
      EXPECT_EQ(fast, portable) << name << " at scale " << scale;
    }
  }
}

TEST(Vga, ModeSetLoadsTheStandardPalette) {
  Vga vga;
  // Spoils two registers first, so the values checked below show that SetMode loaded them again.
  vga.SetDacRegister(20, DacColour{1, 2, 3});
  vga.SetPaletteRegister(6, 7);
  vga.SetMode(kGraphicsMode);
  EXPECT_EQ(vga.Mode(), kGraphicsMode);
  EXPECT_EQ(vga.PaletteRegister(6), 20);
  EXPECT_EQ(vga.DacRegister(20), (DacColour{42, 21, 0}));
  EXPECT_EQ(vga.ShownColour(8), (DacColour{21, 21, 21}));
  EXPECT_EQ(vga.ShownColour(15), (DacColour{63, 63, 63}));
}

TEST(Vga, MapMaskAndReadMapSelectChooseThePlanes) {
  Vga vga;
  vga.SetMode(kGraphicsMode);
  // Clears the row flags so that those checked below come from WriteBlock alone.
  vga.ClearChangedRows();
  const std::uint8_t bytes[2] = {0xA5, 0x5A};
  // Bits 0 and 2 are set, so one write reaches planes 0 and 2 together; reading selects a single
  // plane by number, hence the loop.
  vga.SetMapMask(0b0101);
  // Two bytes from the last byte of row 3: the second one falls on row 4, so both rows must be
  // marked as changed and row 5 must not.
  vga.WriteBlock(kBytesPerRow * 3 + 79, bytes, 2);
  EXPECT_TRUE(vga.RowChanged(3));
  EXPECT_TRUE(vga.RowChanged(4));
  EXPECT_FALSE(vga.RowChanged(5));
  std::uint8_t back[2] = {};
  for (int k = 0; k < 4; ++k) {
    vga.SetReadMapSelect(k);
    vga.ReadBlock(kBytesPerRow * 3 + 79, back, 2);
    const bool written = k == 0 || k == 2;
    EXPECT_EQ(back[0], written ? 0xA5 : 0) << k;
    EXPECT_EQ(back[1], written ? 0x5A : 0) << k;
  }
}

}  // namespace
}  // namespace platform
