#pragma once

#include <SDL.h>

#include "platform/timer.h"

namespace platform {

class SdlTimer final : public Timer {
 public:
  std::uint64_t Milliseconds() override { return SDL_GetTicks64(); }
};

}  // namespace platform
