// The PNG codec of the browser build: libpng has no build for the page yet,
// so a PNG is recognised by its signature but neither read nor written;
// both report failure, which the program shows as with any unreadable or
// unwritable file. PCX pictures are unaffected.
#include <algorithm>
#include <array>

#include "picture_png/png_reader.h"
#include "picture_png/png_writer.h"

namespace picture_png {

bool PngHasSignature(std::span<const std::uint8_t> first_bytes) {
  static constexpr std::array<std::uint8_t, kPngSignatureBytes> kSignature = {
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return first_bytes.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), first_bytes.begin());
}

PngRead PngReadPicture(pcx::ByteSource&) {
  return PngRead{pcx::PcxOutcome::kFormatWrong, {}};
}

pcx::PcxOutcome PngSavePlanes(pcx::ByteSink&, const pcx::PcxConstPlanes&, const pcx::PcxArea&,
                              const pcx::PcxPalette&) {
  return pcx::PcxOutcome::kWriteError;
}

}  // namespace picture_png
