/*
 * Builds the soak's drop files byte by byte and writes them into a run's folder: whole pictures,
 * cut or oversized ones, an empty file, a folder and a FIFO. The PCX and the indexed PNG share one
 * palette and one band pattern, while the truecolour PNG is a noisy gradient. Each PNG goes
 * through the same steps: raw rows, a stored zlib stream, then chunks with their checksums.
 */
#include "tests/soak/drop_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace soak {
namespace {

// Low byte first, as PCX wants its words: 640 goes out as 0x80, 0x02. PNG numbers need the
// opposite order.
void PutWord(std::string& out, unsigned word) {
  out += static_cast<char>(word & 0xFF);
  out += static_cast<char>((word >> 8) & 0xFF);
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The standard palette's levels, as 8-bit bytes.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kColours = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

std::string PcxHeader(int width, int height, int bytes_per_line) {
  std::string out;
  out += '\x0A';  // manufacturer
  out += '\x05';  // version
  out += '\x01';  // run-length encoded
  out += '\x01';  // one bit a pixel a plane
  PutWord(out, 0);
  PutWord(out, 0);
  // The window's corners are inclusive, so a width of 640 is stored as 639.
  PutWord(out, static_cast<unsigned>(width - 1));
  PutWord(out, static_cast<unsigned>(height - 1));
  PutWord(out, 75);
  PutWord(out, 75);
  for (const auto& colour : kColours) {
    for (const std::uint8_t level : colour) out += static_cast<char>(level);
  }
  out += '\0';
  out += '\x04';  // planes
  PutWord(out, static_cast<unsigned>(bytes_per_line));
  PutWord(out, 1);
  // Pads to the fixed 128 bytes after which the pixel data starts.
  out.resize(128, '\0');
  return out;
}

// A picture of diagonal bands of every colour.
int ColourAt(int x, int y) {
  // Bands are seven pixels wide and shift by two pixels a row: (10, 2) gives 14 / 7 = colour 2.
  return ((x + 2 * y) / 7) % 16;
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  // The length counts the data alone, but the checksum below covers the type as well.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body += data;
  out += body;
  PutBigEndian(out, Crc32(body));
}

// A zlib stream of stored blocks: a PNG any reader takes, without a
// compressor of the soak's own.
std::string Stored(std::string_view raw) {
  std::string out = "\x78\x01";
  // The two running sums of Adler-32, taken over the uncompressed bytes; they close the stream
  // with b in the high half.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t at = 0;
  // A stored block holds at most 65535 bytes, so 192200 bytes become blocks of 65535, 65535 and
  // 61130. Testing at the end gives empty input its one final block too.
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    out += static_cast<char>(at + length == raw.size() ? 1 : 0);
    PutWord(out, static_cast<unsigned>(length));
    // The length is followed by its complement, which a reader checks against it.
    PutWord(out, static_cast<unsigned>(~length & 0xFFFF));
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  PutBigEndian(out, (b << 16) | a);
  return out;
}

std::string Png(int width, int height, int depth, int colour_type, std::string_view palette,
                std::string_view raw) {
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(depth);
  header += static_cast<char>(colour_type);
  // Compression, filter and interlace methods, all zero.
  header.append(3, '\0');
  PutChunk(out, "IHDR", header);
  if (!palette.empty()) PutChunk(out, "PLTE", palette);
  PutChunk(out, "IDAT", Stored(raw));
  PutChunk(out, "IEND", "");
  return out;
}

}  // namespace

std::string PcxBytes(int width, int height) {
  // Rounds a plane's row up to an even number of bytes: width 5 gives 2, width 640 gives 80.
  const int line = (width + 15) / 16 * 2;
  std::string out = PcxHeader(width, height, line);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < line; ++i) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = i * 8 + bit;
          // Bits beyond the width stay clear, so the padding is colour 0.
          if (x < width && (ColourAt(x, y) >> plane & 1)) byte |= 0x80 >> bit;
        }
        // Every byte a run of one: those with the two top bits set need
        // the count.
        if (byte >= 0xC0) out += '\xC1';
        out += static_cast<char>(byte);
      }
    }
  }
  return out;
}

std::string IndexedPngBytes(int width, int height) {
  std::string palette;
  for (const auto& colour : kColours) {
    for (const std::uint8_t level : colour) palette += static_cast<char>(level);
  }
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type; 0 means the bytes are unfiltered.
    raw += '\0';
    for (int x = 0; x < width; x += 2) {
      // Two pixels share a byte, the left one in the high half; an odd width leaves the last low
      // half at 0.
      const int right = x + 1 < width ? ColourAt(x + 1, y) : 0;
      raw += static_cast<char>(ColourAt(x, y) << 4 | right);
    }
  }
  return Png(width, height, 4, 3, palette, raw);
}

std::string TruecolourPngBytes(int width, int height) {
  std::string raw;
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      // The seed is fixed and the arithmetic wraps at 32 bits, so the same size gives the same
      // bytes each time.
      noise = noise * 1103515245u + 12345u;
      // The top five bits give 0 to 31, hence a grain of -16 to 15, added alike to the three
      // channels and clamped.
      const int grain = static_cast<int>(noise >> 27) - 16;
      const auto level = [grain](int v) {
        return static_cast<char>(std::clamp(v + grain, 0, 255));
      };
      raw += level(x * 255 / width);
      raw += level(y * 255 / height);
      raw += level(255 - (x + y) * 255 / (width + height));
    }
  }
  return Png(width, height, 8, 2, "", raw);
}

void PrepareDropFiles(const testing_support::TempFolder& folder) {
  folder.WriteFile("valida.pcx", PcxBytes(640, 480));
  folder.WriteFile("entrada/mini.pcx", PcxBytes(5, 3));
  folder.WriteFile("colores.png", IndexedPngBytes(200, 100));
  const std::string photo = TruecolourPngBytes(320, 200);
  folder.WriteFile("entrada/foto.png", photo);
  // Half the length falls inside the pixel chunk, which then promises more bytes than follow.
  folder.WriteFile("rota.png", photo.substr(0, photo.size() / 2));
  folder.WriteFile("corta.pcx", PcxHeader(640, 480, 80));
  // 8192 is the even row length for 65535 pixels; only 300 bytes of data back it up.
  folder.WriteFile("enorme.pcx", PcxHeader(65535, 65535, 8192) + std::string(300, '\x55'));
  folder.WriteFile("nada.pcx", "");
  folder.MakeFolder("carpeta.pcx");
  // A FIFO left by an earlier call is accepted, so the same folder can be prepared again.
  if (mkfifo(folder.PathOf("tuberia.pcx").c_str(), 0600) != 0 && errno != EEXIST) {
    throw std::runtime_error("cannot make the soak's FIFO");
  }
}

std::string DropPath(const testing_support::TempFolder& folder, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  return folder.PathOf(name);
}

}  // namespace soak
