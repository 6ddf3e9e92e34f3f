#pragma once

#include <cstdint>

#include "platform/timer.h"

namespace platform {

class WebInput;

// Milliseconds since the page started, from the browser's monotonic clock.
std::uint64_t WebMilliseconds();

// The time of day: a reading tells the input side that the program is
// timing something, as on the desktop.
class WebTimer final : public Timer {
 public:
  explicit WebTimer(WebInput& input) : input_(input) {}
  std::uint64_t Milliseconds() override;
  void RunAgainAt(std::uint64_t ms) override;

 private:
  WebInput& input_;
};

}  // namespace platform
