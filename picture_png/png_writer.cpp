#include "picture_png/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "picture_png/libpng_structs.h"
#include "picture_png/png_planes.h"

namespace picture_png {
namespace {

// libpng writes a chunk in three or four pieces (length and type, data,
// CRC); they go out to the file in blocks of kBlockBytes.
constexpr std::size_t kBlockBytes = 16 * 1024;

class BlockSink {
 public:
  explicit BlockSink(pcx::ByteSink& sink) : sink_(sink) {}
  bool Put(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const std::size_t count = std::min(bytes.size(), block_.size() - fill_);
      std::copy_n(bytes.begin(), count, block_.begin() + static_cast<std::ptrdiff_t>(fill_));
      fill_ += count;
      bytes = bytes.subspan(count);
      if (fill_ == block_.size() && !Flush()) return false;
    }
    return true;
  }
  bool Flush() {
    const bool written = fill_ == 0 || sink_.Write(std::span(block_).first(fill_));
    fill_ = 0;
    return written;
  }

 private:
  pcx::ByteSink& sink_;
  std::array<std::uint8_t, kBlockBytes> block_{};
  std::size_t fill_ = 0;
};

struct WriteTarget {
  BlockSink* sink;
  const pcx::PcxConstPlanes* planes;
  pcx::PcxArea area;
  std::uint8_t* row;
  std::size_t row_bytes;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
  if (!target->sink->Put(std::span<const std::uint8_t>(data, length))) png_error(png, "write");
}

void Flush(png_structp) {}

// The whole file between a setjmp and libpng's longjmp: nothing here needs
// a destructor.
bool WriteFile(const PngWriteStruct& png, WriteTarget& target, const png_color* colours) {
  if (setjmp(png_jmpbuf(png.png()))) return false;
  png_set_write_fn(png.png(), &target, WriteBytes, Flush);
  const auto width = static_cast<png_uint_32>(target.area.x2 - target.area.x1 + 1);
  const auto height = static_cast<png_uint_32>(target.area.y2 - target.area.y1 + 1);
  png_set_IHDR(png.png(), png.info(), width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png.png(), png.info(), colours, 16);
  // Palette rows compress best unfiltered, and runs of one index are what a
  // drawing is made of: run-length matching at the fastest level keeps a
  // whole picture's save to about a millisecond, its file smaller than the
  // default level's.
  png_set_filter(png.png(), PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png.png(), Z_BEST_SPEED);
  png_set_compression_strategy(png.png(), Z_RLE);
  png_write_info(png.png(), png.info());
  const std::span<std::uint8_t> row(target.row, target.row_bytes);
  for (int y = target.area.y1; y <= target.area.y2; ++y) {
    PngPackRow(*target.planes, target.area, y, row);
    png_write_row(png.png(), target.row);
  }
  png_write_end(png.png(), nullptr);
  return target.sink->Flush();
}

}  // namespace

pcx::PcxOutcome PngSavePlanes(pcx::ByteSink& sink, const pcx::PcxConstPlanes& planes,
                              const pcx::PcxArea& area, const pcx::PcxPalette& palette) {
  std::array<png_color, 16> colours{};
  const std::array<std::uint8_t, 48> bytes = pcx::PcxPaletteBytes(palette);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = png_color{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
  std::array<std::uint8_t, pcx::kPcxMaxWidth / 2> row{};
  const auto block = std::make_unique<BlockSink>(sink);
  WriteTarget target{block.get(), &planes, area, row.data(), row.size()};
  const PngWriteStruct png;
  if (!png.Ok() || !WriteFile(png, target, colours.data())) return pcx::PcxOutcome::kWriteError;
  return pcx::PcxOutcome::kOk;
}

}  // namespace picture_png
