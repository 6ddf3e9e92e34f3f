#pragma once

#include <cstdint>

#include "platform/scripted/script.h"

namespace soak {

// A small, fully specified generator (SplitMix64), so that a seed gives the
// same script with every compiler and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in 0..n-1; n > 0.
  int Below(int n);
  // Uniform in lo..hi, both included.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // True with the given chance in percent.
  bool Percent(int chance) { return Below(100) < chance; }

 private:
  std::uint64_t state_;
};

struct GeneratorOptions {
  // User actions per script: a click, a drag, a burst of keys, a rest.
  int actions = 400;
  // Pointer positions beyond the screen. The real machine clamps the
  // pointer to 0..639, 0..479, so these go beyond what the program is
  // promised; off by default.
  bool out_of_range_positions = false;
  // Scripts, in percent, that end with the system's request to end the
  // program, which then finds it wherever the actions left it: in a
  // dialog, halfway through a shape, in the main loop.
  int ending_by_termination_percent = 25;
};

// A long random script: clicks, holds and drags biased to the control
// panel's buttons and controls and to the canvas window, key bytes as the
// console delivers them (the desktop's Ctrl keys and the answers' letters
// among them), names typed in the name field, files dropped on the window
// (kDropFiles), now and then a window close request. Every icon
// button of the panel's layout is pressed with every mouse button, so a
// handler added behind a button is reached without changing the generator.
platform::Script GenerateScript(std::uint64_t seed, const GeneratorOptions& options = {});

}  // namespace soak
