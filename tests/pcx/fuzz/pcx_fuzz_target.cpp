// The reader against any bytes at all: it must end, stay inside the planes,
// and what it decoded must encode and decode again to the same pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/planes.h"
#include "pcx/reader.h"
#include "platform/planar.h"

namespace {

// Longer than the longest run one count byte can give (255 - 192 = 63), so a single run carried
// past a plane's end lands in its guard.
constexpr std::size_t kGuardBytes = 128;
constexpr std::uint8_t kGuard = 0x5A;

void Check(bool condition) {
  // Unlike assert, the trap stays in builds with NDEBUG, and it stops the process on the very
  // input that failed.
  if (!condition) __builtin_trap();
}

// Four planes with guard bytes after each.
struct GuardedPlanes {
  std::vector<std::uint8_t> memory =
      std::vector<std::uint8_t>(4 * (pcx::kPcxPlaneBytes + kGuardBytes), kGuard);
  std::uint8_t* Plane(int k) { return memory.data() + k * (pcx::kPcxPlaneBytes + kGuardBytes); }
  // Leaves the guards alone: they are set once at construction, so damage to one is not covered up
  // by the next fill.
  void Fill(std::uint8_t value) {
    for (int k = 0; k < 4; ++k) std::memset(Plane(k), value, pcx::kPcxPlaneBytes);
  }
  pcx::PcxPlanes Planes() {
    return {
        pcx::PcxPlane(Plane(0), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(1), pcx::kPcxPlaneBytes),
        pcx::PcxPlane(Plane(2), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(3), pcx::kPcxPlaneBytes)};
  }
  pcx::PcxConstPlanes ConstPlanes() {
    return {pcx::PcxConstPlane(Plane(0), pcx::kPcxPlaneBytes),
            pcx::PcxConstPlane(Plane(1), pcx::kPcxPlaneBytes),
            pcx::PcxConstPlane(Plane(2), pcx::kPcxPlaneBytes),
            pcx::PcxConstPlane(Plane(3), pcx::kPcxPlaneBytes)};
  }
  bool GuardsIntact() {
    for (int k = 0; k < 4; ++k)
      for (std::size_t i = 0; i < kGuardBytes; ++i)
        if (Plane(k)[pcx::kPcxPlaneBytes + i] != kGuard) return false;
    return true;
  }
  int Pixel(int x, int y) {
    return platform::GetPlanarPixel({Plane(0), Plane(1), Plane(2), Plane(3)}, x, y);
  }
};

// Built on the first call and reused for every input after it, so each user must call Fill before
// loading or it sees the last input's pixels.
GuardedPlanes& First() {
  static GuardedPlanes planes;
  return planes;
}
GuardedPlanes& Second() {
  static GuardedPlanes planes;
  return planes;
}

// Loads the file at a place taken from the header's unread resolution
// fields, then saves that area and loads the copy: the pixels must agree.
void LoadAndRoundTrip(std::span<const std::uint8_t> data) {
  // x1 is a multiple of 8 from 0 to 632, so the picture starts on a whole byte column: a byte of
  // 85 gives 85 % 80 * 8 = 40.
  const int x1 = data.size() > 12 ? data[12] % 80 * 8 : 0;
  const int y1 = data.size() > 15 ? (data[14] | data[15] << 8) % 480 : 0;
  GuardedPlanes& planes = First();
  planes.Fill(0xA5);
  pcx::MemorySource source(data);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  if (read.fault != pcx::PcxHeaderFault::kNone) return;
  const pcx::PcxOutcome outcome = pcx::PcxLoadPlanes(reader, read.header, planes.Planes(), x1, y1);
  Check(outcome == pcx::PcxOutcome::kOk || outcome == pcx::PcxOutcome::kDataShort);
  Check(planes.GuardsIntact());

  // Corners are inclusive and cut to the 640 by 480 screen: a width of 640 at x1 = 40 ends at 639,
  // not 679.
  const pcx::PcxArea area{x1, y1, std::min(x1 + read.header.Width(), 640) - 1,
                          std::min(y1 + read.header.Height(), 480) - 1};
  pcx::MemorySink copy;
  Check(pcx::PcxSavePlanes(copy, planes.ConstPlanes(), area, pcx::PcxHeaderPalette(read.header)) ==
        pcx::PcxOutcome::kOk);
  GuardedPlanes& again = Second();
  // A different fill from the first planes' 0xA5, so pixels that the copy's load fails to store
  // show up in the comparison below.
  again.Fill(0x00);
  pcx::MemorySource copy_source(copy.Bytes());
  pcx::PcxReader copy_reader(copy_source);
  const pcx::PcxHeaderRead copy_read = pcx::PcxReadHeader(copy_reader);
  Check(copy_read.fault == pcx::PcxHeaderFault::kNone);
  Check(pcx::PcxHeaderPalette(copy_read.header) == pcx::PcxHeaderPalette(read.header));
  // Must be kOk even where the first load came back kDataShort, since the save wrote the area in
  // full, with the 0xA5 fill where no data came.
  Check(pcx::PcxLoadPlanes(copy_reader, copy_read.header, again.Planes(), x1, y1) ==
        pcx::PcxOutcome::kOk);
  // The read comes first and && keeps that order: one byte past the picture must give 0 and leave
  // the reader ended.
  Check(copy_reader.PcxGetByte() == 0 && copy_reader.Ended());
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) Check(planes.Pixel(x, y) == again.Pixel(x, y));
}

// Decodes the bytes as lines of one length into a small target, to the end.
void DecodeLines(std::span<const std::uint8_t> data) {
  if (data.size() < 3) return;
  // From 1 to 556 bytes a line, and a start from 0 to 119, so some lines are longer than the
  // 100-byte target and some start beyond it.
  const std::size_t count = 1 + data[0] + (data[1] & 1) * 300;
  const std::size_t start = data[2] % 120;
  pcx::MemorySource source(data.subspan(3));
  pcx::PcxReader reader(source);
  std::array<std::uint8_t, 100 + kGuardBytes> target;
  target.fill(kGuard);
  while (!reader.Ended()) {
    const std::size_t produced = reader.PcxDecodeLine(std::span(target.data(), 100), start, count);
    // The last step begins with at most count - 1 bytes produced and adds at most 63, which makes
    // count + 62 the limit.
    Check(produced < count + 63);
    Check(produced >= count || reader.Ended());
  }
  for (std::size_t i = 100; i < target.size(); ++i) Check(target[i] == kGuard);
}

}  // namespace

// The same bytes are tried as a picture file and as bare run-length code behind three bytes of
// settings. Empty input is fine, as both callees test the size before they index.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  LoadAndRoundTrip(bytes);
  DecodeLines(bytes);
  return 0;
}
