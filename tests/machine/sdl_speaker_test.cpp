#include "platform/sdl/sdl_speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/disk_audio.h"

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
  const testing_support::MeasuredTone tone = testing_support::MeasureDiskAudioTone(file);
  std::filesystem::remove(file);
  EXPECT_NEAR(tone.seconds, 0.25, 0.002);
  EXPECT_NEAR(tone.frequency_hz, 440.0, 5.0);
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
