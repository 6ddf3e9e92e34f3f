#pragma once

#include "platform/speaker.h"

namespace platform {

// The PC speaker as a square-wave oscillator of Web Audio. Tones follow one
// another as the program sounds them; a page that may not play sound yet
// (no user gesture so far) or has no Web Audio skips them.
class WebSpeaker final : public Speaker {
 public:
  void Tone(int frequency_hz, int duration_ms) override;
};

}  // namespace platform
