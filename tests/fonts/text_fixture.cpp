/*
 * Sets up a graphics library on an in-memory VGA and reads back what it draws. Tests draw through
 * g_, and the helpers look at the planes of vga_ directly, so both must stay on the same card.
 * InkOf clears the screen, draws and collects, which leaves its text on the screen afterwards.
 */
#include "tests/fonts/text_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/planar.h"

namespace fonts_test {

TextTest::TextTest() {
  g_.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  for (const auto font : {graphics::kTriplexFont, graphics::kSmallFont, graphics::kSansSerifFont,
                          graphics::kGothicFont}) {
    g_.registerbgifont(font);
  }
  int driver = graphics::kVga;
  int mode = graphics::kVgaHi;
  g_.initgraph(driver, mode, "");
  // An ASSERT cannot be used in a constructor, so a failed start is recorded but the test body
  // still runs.
  EXPECT_EQ(g_.graphresult(), graphics::kGrOk);
}

void TextTest::ClearScreen() {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::memset(vga_->PlaneData(k), 0, platform::kPlaneBytes);
  }
}

int TextTest::PixelAt(int x, int y) const {
  return platform::GetPlanarPixel(platform::PlanesOf(std::as_const(*vga_)), x, y);
}

std::vector<Pixel> TextTest::Ink() const {
  // Eight bytes of the four planes at a time: the screen is mostly black.
  constexpr int kWord = sizeof(std::uint64_t);
  std::vector<Pixel> ink;
  // Reads whole words, so kPlaneBytes must be a multiple of eight.
  for (int at = 0; at < platform::kPlaneBytes; at += kWord) {
    std::uint64_t any = 0;
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      std::uint64_t word;
      std::memcpy(&word, vga_->PlaneData(k) + at, kWord);
      any |= word;
    }
    if (any == 0) continue;
    for (int byte = at; byte < at + kWord; ++byte) {
      for (int bit = 0; bit < 8; ++bit) {
        if (PixelAt((byte % platform::kBytesPerRow) * 8 + bit, byte / platform::kBytesPerRow)) {
          ink.push_back({(byte % platform::kBytesPerRow) * 8 + bit, byte / platform::kBytesPerRow});
        }
      }
    }
  }
  // The scan goes row by row, but Pixel compares x before y. Callers that use std::includes or
  // std::set_difference need this order.
  std::sort(ink.begin(), ink.end());
  return ink;
}

std::vector<Pixel> TextTest::InkOf(std::string_view text, int x, int y) {
  ClearScreen();
  g_.outtextxy(x, y, text);
  return Ink();
}

std::string TextTest::PixelText(int x, int y, int w, int h) const {
  std::string text;
  for (int row = 0; row < h; ++row) {
    if (row > 0) text += '\n';
    for (int column = 0; column < w; ++column) {
      // Four planes give colours 0 to 15, one for each digit.
      text += "0123456789ABCDEF"[PixelAt(x + column, y + row)];
    }
  }
  return text;
}

std::string Cp437(std::string_view utf8) {
  return platform::Utf8ToCp437(utf8).value();
}

}  // namespace fonts_test
