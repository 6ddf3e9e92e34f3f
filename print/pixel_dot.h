#pragma once

#include <cstdint>
#include <vector>

#include "platform/vga.h"

namespace print {

using Int16 = std::int16_t;

// Whether a pixel of a colour puts a dot on the paper: its grey level
// against the 4 x 4 print threshold of its place. With polarity 0 light
// pixels print (white solid, black blank), with 1 dark ones; so a 4 x 4
// cell of one colour of grey level g prints 16 - g or g dots.
int PixelDot(int colour, int column, int row, Int16 polarity);

// The dots of the whole screen, read once from video memory while it shows
// the whole picture. A place past the screen's right or bottom edge (the
// rest of a last band) is not picture and prints blank.
class ScreenDots {
 public:
  ScreenDots(const platform::Vga& vga, Int16 polarity);

  int Dot(int column, int row) const {
    if (column < 0 || row < 0 || column >= platform::kScreenWidth ||
        row >= platform::kScreenHeight) {
      return 0;
    }
    return dots_[static_cast<std::size_t>(row) * platform::kScreenWidth +
                 static_cast<std::size_t>(column)];
  }

 private:
  std::vector<std::uint8_t> dots_;
};

}  // namespace print
