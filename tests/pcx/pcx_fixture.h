#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pcx/header.h"
#include "pcx/planes.h"

namespace pcx_testing {

using Bytes = std::vector<std::uint8_t>;

// A 640 x 480 picture in four planes, each followed by guard bytes that a
// decoder must never touch.
class Picture {
 public:
  static constexpr std::size_t kGuardBytes = 256;
  static constexpr std::uint8_t kGuard = 0x5A;

  explicit Picture(std::uint8_t fill = 0);
  pcx::PcxPlanes Planes();
  pcx::PcxConstPlanes ConstPlanes() const;
  std::uint8_t* Plane(int k) { return memory_.data() + k * kStride; }
  const std::uint8_t* Plane(int k) const { return memory_.data() + k * kStride; }

  void Put(int x, int y, int colour);
  int Get(int x, int y) const;
  bool GuardsIntact() const;
  // Every pixel a colour of its own choosing: noise, or shapes with runs.
  void FillNoise(std::uint32_t seed);
  void FillBusy();

 private:
  static constexpr std::size_t kStride = pcx::kPcxPlaneBytes + kGuardBytes;
  std::vector<std::uint8_t> memory_;
};

// The file PcxSavePlanes writes for the area.
Bytes SaveArea(const Picture& picture, const pcx::PcxArea& area, const pcx::PcxPalette& palette);

// Reads the header and, when it is accepted, loads the data at (x1, y1).
struct LoadResult {
  pcx::PcxHeaderFault fault = pcx::PcxHeaderFault::kNone;
  pcx::PcxOutcome outcome = pcx::PcxOutcome::kOk;
  pcx::PcxHeader header;
};
LoadResult Load(const Bytes& file, Picture& picture, int x1 = 0, int y1 = 0);

// The encoding of one line by itself.
Bytes EncodeLine(const Bytes& line);
// A header's 128 bytes.
Bytes HeaderBytes(const pcx::PcxHeader& header);

// A palette with a different level in every channel, so a swap shows.
pcx::PcxPalette TestPalette();

// A folder of its own under /tmp, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
// Whether a program of that name is on the PATH.
bool HaveProgram(const std::string& name);

}  // namespace pcx_testing
