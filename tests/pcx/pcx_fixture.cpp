/*
 * Builds test pictures in memory, turns them into PCX files and back, and gives the tests
 * temporary files and a check for outside programs. Saving and loading go through memory sinks and
 * sources, so the disk is needed only where another program must read or write a file. A picture
 * owns one block of memory holding four planes with guard bytes after each; the views handed to
 * the reader and writer point into it and are valid only while the picture lives. The guards are
 * checked after a load, to show a write past a plane's end.
 */
#include "tests/pcx/pcx_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pcx/byte_stream.h"
#include "pcx/reader.h"
#include "pcx/writer.h"
#include "platform/planar.h"

namespace pcx_testing {

// The whole block starts as guard bytes and only the planes are then overwritten, which leaves the
// guards behind each plane.
Picture::Picture(std::uint8_t fill) : memory_(4 * kStride, kGuard) {
  for (int k = 0; k < 4; ++k) std::fill_n(Plane(k), pcx::kPcxPlaneBytes, fill);
}

// Each view ends where the plane does, so code that respects its size cannot reach the guards.
pcx::PcxPlanes Picture::Planes() {
  return {
      pcx::PcxPlane(Plane(0), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(1), pcx::kPcxPlaneBytes),
      pcx::PcxPlane(Plane(2), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(3), pcx::kPcxPlaneBytes)};
}

pcx::PcxConstPlanes Picture::ConstPlanes() const {
  return {pcx::PcxConstPlane(Plane(0), pcx::kPcxPlaneBytes),
          pcx::PcxConstPlane(Plane(1), pcx::kPcxPlaneBytes),
          pcx::PcxConstPlane(Plane(2), pcx::kPcxPlaneBytes),
          pcx::PcxConstPlane(Plane(3), pcx::kPcxPlaneBytes)};
}

void Picture::Put(int x, int y, int colour) {
  platform::SetPlanarPixel({Plane(0), Plane(1), Plane(2), Plane(3)}, x, y, colour);
}

int Picture::Get(int x, int y) const {
  return platform::GetPlanarPixel({Plane(0), Plane(1), Plane(2), Plane(3)}, x, y);
}

bool Picture::GuardsIntact() const {
  for (int k = 0; k < 4; ++k)
    for (std::size_t i = 0; i < kGuardBytes; ++i)
      if (Plane(k)[pcx::kPcxPlaneBytes + i] != kGuard) return false;
  return true;
}

// The standard fixes the engine's output, so a seed gives the same picture on each run. The low 8
// bits of each number become eight neighbouring pixels of one plane.
void Picture::FillNoise(std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int k = 0; k < 4; ++k)
    for (std::size_t i = 0; i < pcx::kPcxPlaneBytes; ++i)
      Plane(k)[i] = static_cast<std::uint8_t>(random());
}

void Picture::FillBusy() {
  // Bands, boxes, circles and a dither: what a drawing made with the tools
  // looks like, with long runs, short runs and lone bytes.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      int colour = (y / 30) % 16;
      if ((x / 40 + y / 40) % 3 == 0) colour = 15 - colour;
      const int dx = x - 320, dy = y - 240;
      const int r2 = dx * dx + dy * dy;
      // Later shapes cover earlier ones. This is a ring between the radii 120 and 150 around the
      // centre, compared as squares to avoid a root.
      if (r2 < 150 * 150 && r2 > 120 * 120) colour = 12;
      if (x > 500 && y > 300) colour = ((x + y) & 1) ? 9 : 6;
      if (x % 97 == 0 || y % 61 == 0) colour = 7;
      Put(x, y, colour);
    }
  }
}

Bytes SaveArea(const Picture& picture, const pcx::PcxArea& area, const pcx::PcxPalette& palette) {
  pcx::MemorySink sink;
  pcx::PcxSavePlanes(sink, picture.ConstPlanes(), area, palette);
  return sink.Bytes();
}

LoadResult Load(const Bytes& file, Picture& picture, int x1, int y1) {
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  // The outcome starts as the one that belongs to the header's fault and is replaced only after an
  // accepted header. A refused file therefore leaves the picture untouched.
  LoadResult result{read.fault, pcx::PcxOutcomeOf(read.fault), read.header};
  if (read.fault == pcx::PcxHeaderFault::kNone)
    result.outcome = pcx::PcxLoadPlanes(reader, read.header, picture.Planes(), x1, y1);
  return result;
}

Bytes EncodeLine(const Bytes& line) {
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink);
  writer.PcxEncodeLine(line, 0, line.size());
  writer.PcxFinish();
  return sink.Bytes();
}

Bytes HeaderBytes(const pcx::PcxHeader& header) {
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink);
  pcx::PcxWriteHeader(writer, header);
  writer.PcxFinish();
  return sink.Bytes();
}

pcx::PcxPalette TestPalette() {
  pcx::PcxPalette palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i * 3),
                  static_cast<std::uint8_t>((i * 23 + 5) % 64)};
  return palette;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pcx_test.XXXXXX").string();
  // mkdtemp creates the folder and writes its name over the X's, so it needs a buffer it may
  // change. On failure the path stays empty and the destructor removes nothing.
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty result, not an error.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool HaveProgram(const std::string& name) {
  // The shell's command -v exits with 0 only when it finds the name.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace pcx_testing
