#pragma once

namespace platform {

// The PC speaker: a square wave of a frequency for a time.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(int frequency_hz, int duration_ms) = 0;
};

}  // namespace platform
