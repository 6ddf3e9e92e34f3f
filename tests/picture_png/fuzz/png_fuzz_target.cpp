// The PNG reader against any bytes at all: it must end, give a picture no
// larger than 640 x 480 whose pixels fit its kind, and what it read, made
// into sixteen colours and put into guarded planes, must stay inside them
// and save and read again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/planes.h"
#include "picture_png/ordered_dither.h"
#include "picture_png/png_planes.h"
#include "picture_png/png_reader.h"
#include "picture_png/png_writer.h"

namespace {

constexpr std::size_t kGuardBytes = 128;
constexpr std::uint8_t kGuard = 0x5A;

// The trap stops the process at once, so a fuzzer records the input as a crash. Unlike assert, it
// stays in builds with NDEBUG.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Four planes with guard bytes after each.
struct GuardedPlanes {
  // Guard bytes fill the whole block first; Fill later writes only the planes, so the guards keep
  // this value.
  std::vector<std::uint8_t> memory =
      std::vector<std::uint8_t>(4 * (pcx::kPcxPlaneBytes + kGuardBytes), kGuard);
  std::uint8_t* Plane(int k) { return memory.data() + k * (pcx::kPcxPlaneBytes + kGuardBytes); }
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
};

// One set of planes serves all inputs, which saves an allocation for each. The guards need no
// reset between inputs, since a changed one ends the process.
GuardedPlanes& Planes() {
  static GuardedPlanes planes;
  return planes;
}

// Takes the input's bytes in turn, starting over when there are fewer than sixteen, and uses 0 for
// empty input. Each level is kept below 64: seed 10 at i = 1 gives {14, 31, 59}.
pcx::PcxPalette SomePalette(std::span<const std::uint8_t> data) {
  pcx::PcxPalette palette{};
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t seed = data.empty() ? 0 : data[static_cast<std::size_t>(i) % data.size()];
    palette[i] = {static_cast<std::uint8_t>((seed + 4 * i) % 64),
                  static_cast<std::uint8_t>((seed * 3 + i) % 64),
                  static_cast<std::uint8_t>((63 - i * 4) % 64)};
  }
  return palette;
}

void ReadPlaceAndRoundTrip(std::span<const std::uint8_t> data) {
  pcx::MemorySource source(data);
  const picture_png::PngRead read = picture_png::PngReadPicture(source);
  Check(read.outcome == pcx::PcxOutcome::kOk || read.outcome == pcx::PcxOutcome::kFormatWrong);
  // A refused file has no picture to test, so the input ends here.
  if (read.outcome != pcx::PcxOutcome::kOk) return;
  const picture_png::PngPicture& picture = read.picture;
  Check(picture.width >= 1 && picture.width <= 640 && picture.height >= 1 && picture.height <= 480);
  const std::size_t channels = picture.kind == picture_png::PngPixels::kIndexes ? 1 : 3;
  // An index takes one byte per pixel and a colour three, so a full 640 x 480 colour picture must
  // hold 921600 bytes.
  Check(picture.pixels.size() == channels * static_cast<std::size_t>(picture.width) *
                                     static_cast<std::size_t>(picture.height));
  if (picture.kind == picture_png::PngPixels::kIndexes) {
    Check(!picture.colours.empty() && picture.colours.size() <= 16);
    // Each index must name a colour that is there; being under 16 is not enough when the file has
    // fewer.
    for (const std::uint8_t index : picture.pixels) Check(index < picture.colours.size());
  }
  const picture_png::PngIndexed indexed =
      picture_png::PngSixteenColours(picture, SomePalette(data));
  Check(indexed.indexes.size() == static_cast<std::size_t>(picture.width * picture.height));
  for (const std::uint8_t index : indexed.indexes) Check(index < 16);

  // At a place of the data's choosing, partly off the picture at times.
  const int x1 = data.size() > 20 ? data[20] % 80 * 8 : 0;
  const int y1 = data.size() > 21 ? data[21] * 2 % 480 : 0;
  GuardedPlanes& planes = Planes();
  planes.Fill(0xA5);
  picture_png::PngPutIndexes(indexed.indexes, picture.width, picture.height, planes.Planes(), x1,
                             y1);
  Check(planes.GuardsIntact());
  // Cuts the area at the right and bottom edges, as only that part can be saved again. With x1 =
  // 632 and a width of 20, x2 is min(652, 640) - 1 = 639, which leaves 8 columns.
  const pcx::PcxArea area{x1, y1, std::min(x1 + picture.width, 640) - 1,
                          std::min(y1 + picture.height, 480) - 1};
  pcx::MemorySink copy;
  Check(picture_png::PngSavePlanes(copy, planes.ConstPlanes(), area, indexed.palette) ==
        pcx::PcxOutcome::kOk);
  pcx::MemorySource copy_source(copy.Bytes());
  const picture_png::PngRead again = picture_png::PngReadPicture(copy_source);
  // A file of our own writing has to be accepted, so here a refusal is a failure.
  Check(again.outcome == pcx::PcxOutcome::kOk);
  const int width = area.x2 - area.x1 + 1;
  // The two sides have different row lengths: the file read again has the cut width, the indexes
  // the full one. Using one length for both would compare the wrong pixels from the second row on.
  for (int y = 0; y <= area.y2 - area.y1; ++y)
    for (int x = 0; x < width; ++x)
      Check(again.picture.pixels[static_cast<std::size_t>(y * width + x)] ==
            indexed.indexes[static_cast<std::size_t>(y * picture.width + x)]);
}

}  // namespace

// Both libFuzzer and the replay program call this name, so it needs C linkage. Findings end in a
// trap, so 0 is the only value returned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadPlaceAndRoundTrip(std::span<const std::uint8_t>(data, size));
  return 0;
}
