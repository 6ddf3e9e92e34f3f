/*
 * Turns each tone request into signed 16-bit mono samples and queues them on an SDL audio device.
 * Tone calls Open, whose outcome is kept in state_, so the device is set up at most once per
 * object. WaitUntilPlayed polls the same queue but does not open a device itself.
 */
#include "platform/sdl/sdl_speaker.h"

#include <vector>

namespace platform {
namespace {
constexpr int kSampleRate = 22050;
constexpr Sint16 kAmplitude = 6000;
constexpr int kLongestToneMs = 10000;
}  // namespace

SdlSpeaker::~SdlSpeaker() {
  if (state_ == State::Open) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSpeaker::Open() {
  if (state_ != State::Closed) return state_ == State::Open;
  // Set before the first SDL call, so a failure at either step below is remembered and later tones
  // return at once instead of trying again.
  state_ = State::Unavailable;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sample_rate_ = got.freq;
  // SDL opens a device paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device_, 0);
  state_ = State::Open;
  return true;
}

void SdlSpeaker::Tone(int frequency_hz, int duration_ms) {
  if (frequency_hz <= 0 || duration_ms <= 0 || !Open()) return;
  // The cap bounds the buffer and keeps the product below in range: 22050 * 10000 is 220,500,000,
  // which fits a 32-bit long.
  if (duration_ms > kLongestToneMs) duration_ms = kLongestToneMs;
  // The wave is counted in samples, so its length and pitch do not depend
  // on timers.
  const long samples = static_cast<long>(sample_rate_) * duration_ms / 1000;
  std::vector<Sint16> wave(static_cast<std::size_t>(samples));
  // Kept fractional so that rounding does not shift the pitch. At 22050 samples a second, 441 Hz
  // gives 25: samples 0 to 24 are high, 25 to 49 low.
  const double half_period = static_cast<double>(sample_rate_) / (2.0 * frequency_hz);
  for (long i = 0; i < samples; ++i) {
    const long half = static_cast<long>(static_cast<double>(i) / half_period);
    wave[static_cast<std::size_t>(i)] =
        (half % 2 == 0) ? kAmplitude : static_cast<Sint16>(-kAmplitude);
  }
  SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
}

}  // namespace platform

namespace platform {

bool SdlSpeaker::WaitUntilPlayed(int most_ms) {
  if (state_ != State::Open) return true;
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(most_ms);
  while (SDL_GetQueuedAudioSize(device_) > 0) {
    if (SDL_GetTicks64() >= until) return false;
    SDL_Delay(1);
  }
  return true;
}

}  // namespace platform
