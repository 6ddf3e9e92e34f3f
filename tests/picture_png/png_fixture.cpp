/*
 * Makes, takes apart and reads PNG data in memory for the tests. One path saves planes with the
 * program's writer and reads bytes with its reader. A second puts files together chunk by chunk
 * with correct CRCs but unchecked contents, so that a test can break exactly one thing. A third
 * has libpng write a file from plain samples, giving the reader input that does not come from the
 * program's own writer. Failures in saving or in libpng come back as empty bytes.
 */
#include "tests/picture_png/png_fixture.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>

#include "picture_png/png_writer.h"

namespace png_testing {

Bytes SavePng(const Picture& picture, const pcx::PcxArea& area, const pcx::PcxPalette& palette) {
  pcx::MemorySink sink;
  if (picture_png::PngSavePlanes(sink, picture.ConstPlanes(), area, palette) !=
      pcx::PcxOutcome::kOk) {
    return {};
  }
  return sink.Bytes();
}

picture_png::PngRead ReadPng(const Bytes& file) {
  pcx::MemorySource source(file);
  return picture_png::PngReadPicture(source);
}

namespace {
// Appends the word high byte first, the order PNG uses: 640 becomes 0, 0, 2, 128.
void PutWord(Bytes& bytes, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}
}  // namespace

Bytes Chunk(const std::string& type, const Bytes& data) {
  Bytes chunk;
  PutWord(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length, hence the 4 bytes skipped. With empty data it
  // is taken over the type alone.
  const auto crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  PutWord(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

// No value is checked, so a zero width or a bit depth of 3 still gets a valid CRC, and a reader
// must refuse it for the value itself.
Bytes Ihdr(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type,
           int interlace) {
  Bytes data;
  PutWord(data, width);
  PutWord(data, height);
  data.push_back(static_cast<std::uint8_t>(bit_depth));
  data.push_back(static_cast<std::uint8_t>(colour_type));
  // Compression and filter method, for both of which PNG defines 0.
  data.push_back(0);
  data.push_back(0);
  data.push_back(static_cast<std::uint8_t>(interlace));
  return Chunk("IHDR", data);
}

Bytes PngOf(const std::vector<Bytes>& chunks) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

std::vector<Bytes> ChunksOf(const Bytes& file) {
  std::vector<Bytes> chunks;
  std::size_t at = 8;
  // Length, type and CRC take 12 bytes even without data. An IHDR of 13 data bytes at 8 thus ends
  // at 33, where the next chunk starts.
  while (at + 12 <= file.size()) {
    const std::size_t length = static_cast<std::size_t>(file[at]) << 24 | file[at + 1] << 16 |
                               file[at + 2] << 8 | file[at + 3];
    // A chunk that claims more than the file holds ends the walk and is left out.
    if (at + 12 + length > file.size()) break;
    chunks.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
    at += 12 + length;
  }
  return chunks;
}

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// With a null flush function libpng would use its own, which takes the io pointer for a FILE; here
// it points to Bytes.
void NoFlush(png_structp) {}

int ChannelsOf(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    default:
      return 1;
  }
}

bool Write(png_structp png, png_infop info, const LibpngImage& image,
           std::vector<png_color>& colours, std::vector<Bytes>& rows, Bytes& out) {
  // An error inside libpng jumps back here with a nonzero value, and the caller then drops the
  // partial output.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), image.bit_depth, image.colour_type,
               image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  // The rows hold one sample per byte; libpng packs them, so 2-bit samples 0, 1, 2, 1 become 0x19.
  if (image.bit_depth < 8) png_set_packing(png);
  std::vector<png_bytep> pointers;
  for (Bytes& row : rows) pointers.push_back(row.data());
  // Takes all rows at once because an interlaced picture goes over them in several passes.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Bytes WriteWithLibpng(const LibpngImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_color> colours;
  for (const Bytes& c : image.palette) colours.push_back(png_color{c[0], c[1], c[2]});
  const int channels = ChannelsOf(image.colour_type);
  const std::size_t row_samples = static_cast<std::size_t>(image.width * channels);
  std::vector<Bytes> rows;
  for (int y = 0; y < image.height; ++y) {
    Bytes row;
    for (std::size_t i = 0; i < row_samples; ++i) {
      const std::uint8_t sample = image.samples[static_cast<std::size_t>(y) * row_samples + i];
      if (image.bit_depth == 16) {
        row.push_back(sample);
        row.push_back(sample);  // 257 x the sample: the same level in 16 bits
      } else {
        row.push_back(sample);
      }
    }
    rows.push_back(std::move(row));
  }
  Bytes out;
  if (!Write(png, info, image, colours, rows, out)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes CommandOutput(const std::string& command, int& status) {
  Bytes out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  std::uint8_t buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.insert(out.end(), buffer, buffer + count);
  // This is the wait status, not the bare exit code: 0 is success, but on Linux exit code 1
  // arrives as 256.
  status = pclose(pipe);
  return out;
}

}  // namespace png_testing
