// The answer's tone as the real speaker plays it, through SDL's disk audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "grabber/grab.h"
#include "platform/print_screen.h"
#include "platform/sdl/sdl_speaker.h"
#include "tests/grabber/grabber_fixture.h"
#include "tests/support/disk_audio.h"

namespace grabber {
namespace {

struct ToneCase {
  const char* name;
  std::uint8_t mode;
  int frequency_hz;
};

class GrabTone : public testing::TestWithParam<ToneCase> {};

TEST_P(GrabTone, SpeakerPlaysTheAnswer) {
  // The order of these three counts: the daemon inherits the runtime directory when it forks, and
  // as destruction runs backwards it is killed before its folders are removed.
  grabber_testing::PrivateRuntime runtime;
  grabber_testing::Folder pictures;
  grabber_testing::TestDaemon daemon;
  // Placed beside the pictures folder, not in it, and named by process id so that test processes
  // running side by side do not share a file.
  const std::filesystem::path file =
      pictures.path().parent_path() / ("capturix-tone-" + std::to_string(getpid()) + ".raw");
  // SDL reads these variables when audio is opened, so they are set before the speaker exists.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  platform::Vga vga;
  vga.SetMode(GetParam().mode);
  {
    // The inner scope destroys the speaker before the file is measured.
    platform::SdlSpeaker speaker;
    EXPECT_EQ(platform::RaisePrintScreen(vga, pictures.Descriptor(), speaker),
              platform::PrintScreenResult::kAnswered);
    ASSERT_TRUE(speaker.WaitUntilPlayed(5000));
  }
  const testing_support::MeasuredTone tone = testing_support::MeasureDiskAudioTone(file);
  std::filesystem::remove(file);
  EXPECT_NEAR(tone.seconds, 0.2, 0.002);
  // For a grab the measured pitch may lie between 794 and 806 Hz, far from the 300 Hz of the text
  // mode answer, so the two cannot be confused.
  EXPECT_NEAR(tone.frequency_hz, GetParam().frequency_hz, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Answers, GrabTone,
                         testing::Values(ToneCase{"Grabbed", platform::kGraphicsMode, 800},
                                         ToneCase{"TextMode", platform::kTextMode, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grabber
