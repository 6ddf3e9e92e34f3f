#pragma once

#include <array>
#include <cstdint>

#include "grabber/numbering.h"
#include "platform/print_screen.h"

namespace grabber {

// The colour register that shows each palette index in the default mode-12h
// setting; the file carries these registers' colours.
inline constexpr std::array<std::uint8_t, 16> kPaletteRegister = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                  56, 57, 58, 59, 60, 61, 62, 63};

// The answers: a screen written, or nothing written (another mode than 12h,
// or a file that could not be written).
inline constexpr platform::PrintScreenTone kGrabbedTone{800, 200};
inline constexpr platform::PrintScreenTone kRefusedTone{300, 200};

// The handler's work on one Shift+Print Screen: a mode-12h screen counts a
// grab and is written as a PCX file of 640 x 480 in the directory, under a
// new number's name. The number is the grab's count, or one past the
// highest grab name already in the directory when that is higher, so that
// a grabber started again goes on after the grabs of earlier runs; a name
// taken meanwhile moves the grab on to the next number. No grab replaces
// an existing file. The file appears whole or not at all: it is written
// as a temporary file of the directory (without a name where the file
// system offers that), never through a symbolic link, and given its name
// only when every byte went out.
class Grabber {
 public:
  platform::PrintScreenTone Grab(const platform::VgaSnapshot& screen, int directory_fd);
  // Grabs of mode-12h screens so far, written or not.
  std::int64_t Count() const { return counter_; }

 private:
  std::int64_t counter_ = 0;
};

}  // namespace grabber
