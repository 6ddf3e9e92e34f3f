#include "picture_png/png_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "pcx/header.h"
#include "picture_png/libpng_structs.h"

namespace picture_png {
namespace {

// Chunk data libpng may allocate at once (a PLTE needs 768 bytes) and the
// ancillary chunks it may hold; IDAT is streamed and never allocated whole.
constexpr png_alloc_size_t kChunkBytesMax = 256 * 1024;
constexpr png_uint_32 kChunkCacheMax = 64;

// The ancillary chunks libpng knows but the picture does not need: treated
// as unknown chunks and skipped, so none of them is decompressed or
// allocated. tRNS goes too: a picture has no transparency.
constexpr png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
    "tEXt\0tIME\0tRNS\0zTXt";
constexpr int kSkippedChunkCount = static_cast<int>(sizeof kSkippedChunks / 5);

struct ReadSource {
  pcx::ByteSource* source;
  bool read_fault = false;
};

// libpng asks for exact counts: a file that ends before them is cut short.
void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* from = static_cast<ReadSource*>(png_get_io_ptr(png));
  std::size_t got = 0;
  while (got < length) {
    const std::optional<std::size_t> read =
        from->source->Read(std::span<std::uint8_t>(data + got, length - got));
    if (!read) {
      from->read_fault = true;
      png_error(png, "read fault");
    }
    if (*read == 0) png_error(png, "file cut short");
    got += *read;
  }
}

// What the header says, once libpng's transforms are set.
struct Layout {
  int width = 0;
  int height = 0;
  PngPixels kind = PngPixels::kIndexes;
  int colour_count = 0;
  std::size_t row_bytes = 0;
};

// The signature, the header and every chunk before the image data, the
// limits set first; then the transforms that turn any picture into indexes
// or 8-bit red, green and blue.
bool ReadLayout(const PngReadStruct& png, ReadSource& source, Layout& layout, PngRgb* colours) {
  if (setjmp(png_jmpbuf(png.png()))) return false;
  png_structp p = png.png();
  png_infop info = png.info();
  png_set_read_fn(p, &source, ReadBytes);
  png_set_user_limits(p, pcx::kPcxMaxWidth, pcx::kPcxMaxHeight);
  png_set_chunk_malloc_max(p, kChunkBytesMax);
  png_set_chunk_cache_max(p, kChunkCacheMax);
  png_set_keep_unknown_chunks(p, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(p, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_read_info(p, info);
  const int colour_type = png_get_color_type(p, info);
  int palette_size = 0;
  png_colorp palette = nullptr;
  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(p, info, &palette, &palette_size);
  layout.width = static_cast<int>(png_get_image_width(p, info));
  layout.height = static_cast<int>(png_get_image_height(p, info));
  if (colour_type == PNG_COLOR_TYPE_PALETTE && palette_size >= 1 && palette_size <= 16) {
    layout.kind = PngPixels::kIndexes;
    layout.colour_count = palette_size;
    for (int i = 0; i < palette_size; ++i)
      colours[i] = PngRgb{palette[i].red, palette[i].green, palette[i].blue};
    png_set_packing(p);
  } else {
    layout.kind = PngPixels::kColours;
    png_set_expand(p);
    png_set_scale_16(p);
    png_set_strip_alpha(p);
    png_set_gray_to_rgb(p);
  }
  png_set_interlace_handling(p);
  png_read_update_info(p, info);
  layout.row_bytes = png_get_rowbytes(p, info);
  return png_get_bit_depth(p, info) == 8 &&
         png_get_channels(p, info) == (layout.kind == PngPixels::kIndexes ? 1 : 3);
}

// The image data, every pass of an interlaced one, and the chunks after it
// to IEND, so that a file cut short anywhere is refused.
bool ReadImage(const PngReadStruct& png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png.png()))) return false;
  png_read_image(png.png(), rows);
  png_read_end(png.png(), nullptr);
  return true;
}

}  // namespace

bool PngHasSignature(std::span<const std::uint8_t> first_bytes) {
  return first_bytes.size() >= kPngSignatureBytes &&
         png_sig_cmp(first_bytes.data(), 0, kPngSignatureBytes) == 0;
}

PngRead PngReadPicture(pcx::ByteSource& source) {
  PngRead result;
  const PngReadStruct png;
  if (!png.Ok()) return result;
  ReadSource from{&source};
  Layout layout;
  PngRgb colours[16];
  const bool laid_out = ReadLayout(png, from, layout, colours);
  if (from.read_fault) result.outcome = pcx::PcxOutcome::kReadError;
  if (!laid_out) return result;
  const std::size_t pixel_bytes = layout.kind == PngPixels::kIndexes ? 1 : 3;
  if (layout.row_bytes != pixel_bytes * static_cast<std::size_t>(layout.width)) return result;

  PngPicture& picture = result.picture;
  picture.width = layout.width;
  picture.height = layout.height;
  picture.kind = layout.kind;
  picture.colours.assign(colours, colours + layout.colour_count);
  picture.pixels.resize(layout.row_bytes * static_cast<std::size_t>(layout.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(layout.height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = picture.pixels.data() + y * layout.row_bytes;
  const bool read = ReadImage(png, rows.data());
  if (from.read_fault) {
    result.outcome = pcx::PcxOutcome::kReadError;
    return result;
  }
  if (!read) return result;
  if (layout.kind == PngPixels::kIndexes) {
    const auto count = static_cast<std::uint8_t>(layout.colour_count);
    if (std::any_of(picture.pixels.begin(), picture.pixels.end(),
                    [count](std::uint8_t index) { return index >= count; })) {
      return result;
    }
  }
  result.outcome = pcx::PcxOutcome::kOk;
  return result;
}

}  // namespace picture_png
