#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_input.h"
#include "platform/timer.h"

namespace platform {

// The time of day from SDL's millisecond ticks. A program that reads the
// clock waits for time to pass (a brush stamped again every few
// milliseconds while the button is held still): the machine's waits for an
// event end when it said it must run again, or else by the clock's next
// tick for as long as it keeps reading.
class SdlTimer final : public Timer {
 public:
  explicit SdlTimer(SdlInput& input) : input_(input) {}
  std::uint64_t Milliseconds() override {
    const std::uint64_t now_ms = SDL_GetTicks64();
    input_.NoteTimeWanted(now_ms);
    return now_ms;
  }
  void RunAgainAt(std::uint64_t ms) override { input_.WakeBy(ms); }

 private:
  SdlInput& input_;
};

}  // namespace platform
