#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

// A tone as SDL's disk audio driver wrote it (16-bit mono samples at
// 22,050 Hz): its length, from the run of non-zero samples, since the
// device may pad with silence, and its pitch, from the sign changes of the
// square wave.
struct MeasuredTone {
  double seconds = 0;
  double frequency_hz = 0;
};

inline MeasuredTone MeasureDiskAudioTone(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  MeasuredTone tone;
  tone.seconds = static_cast<double>(last - first) / 22050.0;
  int sign_changes = 0;
  for (std::size_t i = first + 1; i < last; ++i)
    sign_changes += (samples[i] > 0) != (samples[i - 1] > 0);
  if (tone.seconds > 0) tone.frequency_hz = sign_changes / 2.0 / tone.seconds;
  return tone;
}

}  // namespace testing_support
