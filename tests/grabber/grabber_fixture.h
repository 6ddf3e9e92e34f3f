#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/print_screen.h"
#include "platform/vga.h"

namespace grabber_testing {

// A fresh folder for one test, removed with everything in it.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The folder as a directory descriptor (O_PATH), as the machine sends it.
  int Descriptor();
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// XDG_RUNTIME_DIR pointed at a private folder of the test's own for its
// life, so that the vector and every daemon's socket are the test's.
class PrivateRuntime {
 public:
  PrivateRuntime();
  ~PrivateRuntime();
  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path VectorFolder() const { return path() / platform::kVectorFolderName; }

 private:
  Folder folder_;
  std::string previous_;
  bool had_previous_ = false;
};

// A daemon in a child process of the test, serving on a vector it
// installed in the current XDG_RUNTIME_DIR. It is killed when the object
// goes, and with the test process should that die first.
class TestDaemon {
 public:
  TestDaemon();
  ~TestDaemon();
  TestDaemon(const TestDaemon&) = delete;
  TestDaemon& operator=(const TestDaemon&) = delete;
  pid_t pid() const { return pid_; }
  bool Alive() const;

 private:
  pid_t pid_ = -1;
};

// Waits for a child of the test (or of a process it reaps for) to end;
// false when it did not within `most_ms`, a guard against a test that
// would hang.
bool WaitForEnd(pid_t pid, int most_ms);

// A mode-12h screen with the BIOS's palette and all planes 0.
platform::Vga GraphicsScreen();
// The screen as the handler receives it.
platform::VgaSnapshot SnapshotOf(const platform::Vga& vga);
// Sets one pixel of the planes.
void PutPixel(platform::Vga& vga, int x, int y, int colour);

// The speaker of a test: the tones it was asked for.
class ToneList final : public platform::Speaker {
 public:
  void Tone(int frequency_hz, int duration_ms) override {
    tones.push_back(platform::PrintScreenTone{frequency_hz, duration_ms});
  }
  std::vector<platform::PrintScreenTone> tones;
};

}  // namespace grabber_testing
