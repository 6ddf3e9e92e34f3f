/*
 * Builds the PNG in memory as a signature followed by the header, palette, image data and end
 * chunks, in that order. The pixels are packed two to a byte, wrapped as an uncompressed zlib
 * stream and passed to the same chunk writer as the rest, which adds length and checksum.
 */
#include "generators/fonts/png_writer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace graphics::fonts {
namespace {

// Deflate stored blocks carry at most this many bytes each.
constexpr std::size_t kStoredBlock = 65535;

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body += data;
  out += body;
  // The checksum covers the type and the data but not the length, hence the joined body.
  AppendBigEndian(out, Crc32(body));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  // Runs at least once, so that empty input still gets the final block a deflate stream must end
  // with.
  do {
    const std::size_t size = std::min(kStoredBlock, raw.size() - at);
    const bool last = at + size == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(size & 0xFF);
    out += static_cast<char>(size >> 8);
    // The length is repeated with its bits inverted, low byte first, as a stored block requires.
    out += static_cast<char>(~size & 0xFF);
    out += static_cast<char>((~size >> 8) & 0xFF);
    out.append(raw.substr(at, size));
    at += size;
  } while (at < raw.size());
  AppendBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

std::string EncodePng(int width, int height, const std::array<PngColour, 16>& palette,
                      const std::vector<std::uint8_t>& pixels) {
  std::string png = "\x89PNG\r\n\x1a\n";

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += '\x04';        // bit depth
  header += '\x03';        // palette colour
  header.append(3, '\0');  // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);

  std::string colours;
  for (const auto& c : palette) {
    colours += static_cast<char>(c.red);
    colours += static_cast<char>(c.green);
    colours += static_cast<char>(c.blue);
  }
  AppendChunk(png, "PLTE", colours);

  std::string raw;
  // Rounded up for odd widths: 5 pixels take 3 bytes, and the low half of the last one stays 0.
  const int row_bytes = (width + 1) / 2;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int b = 0; b < row_bytes; ++b) {
      // Rows in `pixels` are not padded, so the offset uses width and not row_bytes.
      const std::size_t at = static_cast<std::size_t>(y) * width + 2 * b;
      const int left = pixels[at] & 15;
      const int right = 2 * b + 1 < width ? pixels[at + 1] & 15 : 0;
      raw += static_cast<char>((left << 4) | right);
    }
  }
  AppendChunk(png, "IDAT", StoredZlib(raw));
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace graphics::fonts
