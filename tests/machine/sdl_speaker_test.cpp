#include "platform/sdl/sdl_speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// The speaker's square wave, written by SDL's disk audio driver: its pitch
// and length are counted from the samples.
TEST(SdlSpeaker, ToneHasItsFrequencyAndLength) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pintaveloz-tone-" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    SdlSpeaker speaker;
    speaker.Tone(440, 250);
    ASSERT_TRUE(speaker.WaitUntilPlayed(5000));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  std::filesystem::remove(file);

  // The device may pad the end with silence; the tone is the run of
  // non-zero samples.
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  const double seconds = static_cast<double>(last - first) / 22050.0;
  EXPECT_NEAR(seconds, 0.25, 0.002);
  int sign_changes = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    sign_changes += (samples[i] > 0) != (samples[i - 1] > 0);
  }
  EXPECT_NEAR(sign_changes / 2.0 / seconds, 440.0, 5.0);
}

// Without an audio device a tone is skipped, never an error or a wait.
TEST(SdlSpeaker, NoDeviceSkipsTones) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlSpeaker speaker;
  speaker.Tone(880, 100);
  EXPECT_TRUE(speaker.WaitUntilPlayed(0));
}

}  // namespace
}  // namespace platform
