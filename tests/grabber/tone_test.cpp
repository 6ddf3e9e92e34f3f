// The answer's tone as the real speaker plays it, through SDL's disk audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "grabber/grab.h"
#include "platform/print_screen.h"
#include "platform/sdl/sdl_speaker.h"
#include "tests/grabber/grabber_fixture.h"

namespace grabber {
namespace {

struct ToneCase {
  const char* name;
  std::uint8_t mode;
  int frequency_hz;
};

class GrabTone : public testing::TestWithParam<ToneCase> {};

TEST_P(GrabTone, SpeakerPlaysTheAnswer) {
  grabber_testing::PrivateRuntime runtime;
  grabber_testing::Folder pictures;
  grabber_testing::TestDaemon daemon;
  const std::filesystem::path file =
      pictures.path().parent_path() / ("capturix-tone-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  platform::Vga vga;
  vga.SetMode(GetParam().mode);
  {
    platform::SdlSpeaker speaker;
    EXPECT_EQ(platform::RaisePrintScreen(vga, pictures.Descriptor(), speaker),
              platform::PrintScreenResult::kAnswered);
    ASSERT_TRUE(speaker.WaitUntilPlayed(5000));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  std::filesystem::remove(file);

  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  const double seconds = static_cast<double>(last - first) / 22050.0;
  EXPECT_NEAR(seconds, 0.2, 0.002);
  int sign_changes = 0;
  for (std::size_t i = first + 1; i < last; ++i)
    sign_changes += (samples[i] > 0) != (samples[i - 1] > 0);
  EXPECT_NEAR(sign_changes / 2.0 / seconds, GetParam().frequency_hz, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Answers, GrabTone,
                         testing::Values(ToneCase{"Grabbed", platform::kGraphicsMode, 800},
                                         ToneCase{"TextMode", platform::kTextMode, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grabber
