#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_input.h"
#include "platform/timer.h"

namespace platform {

// The time of day from SDL's millisecond ticks. A program that reads the
// clock waits for time to pass (a brush stamped again every few
// milliseconds while the button is held still), so the machine's next wait
// for an event ends by the clock's next tick.
class SdlTimer final : public Timer {
 public:
  explicit SdlTimer(SdlInput& input) : input_(input) {}
  std::uint64_t Milliseconds() override {
    input_.NoteTimeWanted();
    return SDL_GetTicks64();
  }

 private:
  SdlInput& input_;
};

}  // namespace platform
