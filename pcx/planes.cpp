#include "pcx/planes.h"

#include <algorithm>

#include "pcx/writer.h"

namespace pcx {

namespace {

// Row `y` of a plane from pixel x1 on, shifted left so that x1 is bit 7 of
// the first byte; beyond the row's end come zero bits.
void ShiftedRow(const PcxConstPlane& plane, int y, int x1, int count, std::uint8_t* out) {
  const int first = x1 / 8;
  const int shift = x1 % 8;
  const std::uint8_t* row = plane.data() + static_cast<std::size_t>(y) * kPcxRowBytes;
  for (int i = 0; i < count; ++i) {
    const int at = first + i;
    const unsigned high = at < kPcxRowBytes ? row[at] : 0u;
    const unsigned low = at + 1 < kPcxRowBytes ? row[at + 1] : 0u;
    out[i] = static_cast<std::uint8_t>((high << shift | low >> (8 - shift)) & 0xFF);
  }
}

}  // namespace

PcxOutcome PcxSavePlanes(ByteSink& sink, const PcxConstPlanes& planes, const PcxArea& area,
                         const PcxPalette& palette) {
  const int width = area.x2 - area.x1 + 1;
  const int height = area.y2 - area.y1 + 1;
  const int bytes_per_line = PcxLineBytesFor(width);
  PcxWriter writer(sink);
  PcxWriteHeader(writer, PcxMakeHeader(width, height, bytes_per_line, palette));
  std::array<std::uint8_t, kPcxRowBytes> shifted{};
  for (int y = area.y1; y <= area.y2; ++y) {
    for (const PcxConstPlane& plane : planes) {
      if (area.x1 % 8 == 0) {
        writer.PcxEncodeLine(plane, static_cast<std::size_t>(y) * kPcxRowBytes + area.x1 / 8,
                             static_cast<std::size_t>(bytes_per_line));
      } else {
        ShiftedRow(plane, y, area.x1, bytes_per_line, shifted.data());
        writer.PcxEncodeLine(shifted, 0, static_cast<std::size_t>(bytes_per_line));
      }
    }
  }
  return writer.PcxFinish();
}

PcxOutcome PcxLoadPlanes(PcxReader& reader, const PcxHeader& header, const PcxPlanes& planes,
                         int x1, int y1) {
  const std::size_t column = static_cast<std::size_t>(std::clamp(x1, 0, kPcxMaxWidth - 1) / 8);
  const std::size_t count = header.bytes_per_line;
  // Rows past the bottom of the planes are not read at all.
  const auto height = static_cast<int>(
      std::min<long long>(header.Height(), kPcxMaxHeight - static_cast<long long>(y1)));
  if (height <= 0) return PcxOutcome::kOk;
  // Every line's place, so that many lines are decoded in one go (a whole
  // picture at a time): a row above the planes is still read, so that the
  // next ones keep in step.
  constexpr int kBatchRows = kPcxMaxHeight;
  std::array<std::uint8_t*, kPcxPlanes * kBatchRows> rows;
  for (int first = 0; first < height; first += kBatchRows) {
    std::size_t lines = 0;
    for (int y = first; y < std::min(height, first + kBatchRows); ++y) {
      const int row = y1 + y;
      for (const PcxPlane& plane : planes)
        rows[lines++] = row < 0
                            ? nullptr
                            : plane.data() + static_cast<std::size_t>(row) * kPcxRowBytes + column;
    }
    if (reader.PcxDecodeLines(std::span(rows.data(), lines), kPcxRowBytes - column, count) < lines)
      return reader.Failed() ? PcxOutcome::kReadError : PcxOutcome::kDataShort;
  }
  return PcxOutcome::kOk;
}

}  // namespace pcx
