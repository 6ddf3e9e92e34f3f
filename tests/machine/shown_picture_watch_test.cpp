/*
 * Draws into a Vga, then asks a ShownPictureWatch built on it whether the shown picture differs
 * from the one at the last look. Set-up drawing has to come before the watch is built, because its
 * construction takes the first baseline; after that a look compares with the look before it. One
 * test runs a table of single draws, the other a series of looks on one watch.
 */
#include "platform/shown_picture_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vga.h"

namespace platform {
namespace {

// Puts the mask back to all four planes afterwards, so a one-plane write does not narrow whatever
// is drawn next.
void WriteByte(Vga& vga, int row, int column, std::uint8_t value, std::uint8_t map_mask = 0x0F) {
  vga.SetMapMask(map_mask);
  vga.WriteBlock(static_cast<std::size_t>(row) * kBytesPerRow + column, &value, 1);
  vga.SetMapMask(0x0F);
}

// The machine lets a program wait only when its redraws changed nothing
// the screen shows; a change it missed would leave the window stale.
TEST(ShownPictureWatch, TellsARedrawFromAChange) {
  struct Case {
    const char* what;
    std::function<void(Vga&)> draw;
    bool changed;
  };
  const Case cases[] = {
      {"nothing drawn", [](Vga&) {}, false},
      {"the same bytes again", [](Vga& v) { WriteByte(v, 200, 10, 0xA5); }, false},
      {"rows marked, bytes kept", [](Vga& v) { v.MarkRows(0, kScreenHeight - 1); }, false},
      {"another byte", [](Vga& v) { WriteByte(v, 200, 10, 0x5A); }, true},
      {"one plane only", [](Vga& v) { WriteByte(v, 200, 10, 0xFF, 0b0100); }, true},
      {"the last row", [](Vga& v) { WriteByte(v, kScreenHeight - 1, 79, 1); }, true},
      {"a palette register set to its value",
       [](Vga& v) { v.SetPaletteRegister(3, v.PaletteRegister(3)); }, false},
      {"a palette register pointing elsewhere", [](Vga& v) { v.SetPaletteRegister(3, 9); }, true},
      {"a DAC register no index shows",
       [](Vga& v) {
         v.SetDacRegister(200, {1, 2, 3});
       },
       false},
      {"the DAC register index 1 shows",
       [](Vga& v) {
         // Colour index 1 reaches the DAC through its palette register, so the entry is looked up
         // there instead of being taken as 1.
         v.SetDacRegister(v.PaletteRegister(1), {63, 0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    Vga vga;
    vga.SetMode(kGraphicsMode);
    WriteByte(vga, 200, 10, 0xA5);
    ShownPictureWatch watch(vga);
    c.draw(vga);
    EXPECT_EQ(watch.Changed(), c.changed) << c.what;
    EXPECT_FALSE(watch.Changed()) << c.what << ", looked at twice";
  }
}

// A change between two looks is seen even when the rows were redrawn the
// same way since.
TEST(ShownPictureWatch, SeesEveryChangeOnce) {
  Vga vga;
  vga.SetMode(kGraphicsMode);
  ShownPictureWatch watch(vga);
  WriteByte(vga, 5, 0, 0x11);
  WriteByte(vga, 300, 0, 0x22);
  EXPECT_TRUE(watch.Changed());
  WriteByte(vga, 5, 0, 0x11);
  EXPECT_FALSE(watch.Changed());
  // The byte ends at 0x11, as at the last look, so the passing 0x00 must not count.
  WriteByte(vga, 5, 0, 0x00);
  WriteByte(vga, 5, 0, 0x11);
  EXPECT_FALSE(watch.Changed()) << "drawn and drawn back between two looks";
}

}  // namespace
}  // namespace platform
