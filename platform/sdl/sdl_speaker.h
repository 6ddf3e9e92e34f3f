#pragma once

#include <SDL.h>

#include "platform/speaker.h"

namespace platform {

// The PC speaker as a square wave queued on SDL audio. The device opens at
// the first tone; without one, tones are skipped.
class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker() = default;
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void Tone(int frequency_hz, int duration_ms) override;
  // True once every queued tone has gone to the device (at once when there
  // is none), false when that took longer than the time given.
  bool WaitUntilPlayed(int most_ms);

 private:
  bool Open();

  enum class State { Closed, Open, Unavailable };
  State state_ = State::Closed;
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 0;
};

}  // namespace platform
