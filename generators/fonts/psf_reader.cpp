#include "generators/fonts/psf_reader.h"

#include <cstddef>

#include "platform/cp437.h"

namespace graphics::fonts {
namespace {

// PSF 1: two magic bytes 36h 04h, a mode byte (bit 0: 512 glyphs; bit 1: a
// Unicode table follows), the glyph height (the width is always 8). The
// table gives per glyph 16-bit little-endian code points, FFFEh starting
// combining sequences and FFFFh ending the glyph's entry.
constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr int kPsf1HeaderSize = 4;

// PSF 2: magic 72h B5h 4Ah 86h, then 32-bit little-endian version, header
// size, flags (bit 0: Unicode table), glyph count, bytes per glyph, height
// and width. The table holds UTF-8 code points per glyph, FEh starting
// sequences and FFh ending the entry.
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr int kPsf2HeaderSize = 32;

std::uint8_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

std::uint32_t Word32(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8) | (Byte(bytes, at + 2) << 16) |
         (static_cast<std::uint32_t>(Byte(bytes, at + 3)) << 24);
}

bool StartsWith(std::string_view bytes, const std::uint8_t* magic, std::size_t size) {
  if (bytes.size() < size) return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (Byte(bytes, i) != magic[i]) return false;
  }
  return true;
}

void ReadGlyphs(std::string_view bytes, std::size_t at, int count, int bytes_per_glyph,
                PsfFont& font) {
  for (int g = 0; g < count; ++g) {
    const std::size_t start = at + static_cast<std::size_t>(g) * bytes_per_glyph;
    std::vector<std::uint8_t> rows(bytes.begin() + start,
                                   bytes.begin() + start + font.height * font.bytes_per_row);
    font.glyphs.push_back(std::move(rows));
  }
}

PsfResult ReadPsf1(std::string_view bytes) {
  if (bytes.size() < kPsf1HeaderSize) return {std::nullopt, "short PSF 1 header"};
  const std::uint8_t mode = Byte(bytes, 2);
  PsfFont font;
  font.width = 8;
  font.height = Byte(bytes, 3);
  font.bytes_per_row = 1;
  const int count = (mode & 1) ? 512 : 256;
  const std::size_t glyph_bytes = static_cast<std::size_t>(count) * font.height;
  if (bytes.size() < kPsf1HeaderSize + glyph_bytes) return {std::nullopt, "short PSF 1 glyphs"};
  ReadGlyphs(bytes, kPsf1HeaderSize, count, font.height, font);
  if ((mode & 2) == 0) return {std::nullopt, "PSF 1 font without a Unicode table"};
  std::size_t at = kPsf1HeaderSize + glyph_bytes;
  int glyph = 0;
  bool in_sequence = false;
  while (glyph < count && at + 1 < bytes.size()) {
    const std::uint16_t value = Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
    at += 2;
    if (value == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (value == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      font.glyph_of.emplace(value, glyph);  // the first glyph named wins
    }
  }
  return {std::move(font), ""};
}

PsfResult ReadPsf2(std::string_view bytes) {
  if (bytes.size() < kPsf2HeaderSize) return {std::nullopt, "short PSF 2 header"};
  const std::uint32_t header_size = Word32(bytes, 8);
  const std::uint32_t flags = Word32(bytes, 12);
  const std::uint32_t count = Word32(bytes, 16);
  const std::uint32_t bytes_per_glyph = Word32(bytes, 20);
  PsfFont font;
  font.height = static_cast<int>(Word32(bytes, 24));
  font.width = static_cast<int>(Word32(bytes, 28));
  font.bytes_per_row = (font.width + 7) / 8;
  if (count > 65536 || font.height > 64 || font.width > 64 ||
      bytes_per_glyph < static_cast<std::uint32_t>(font.height * font.bytes_per_row)) {
    return {std::nullopt, "implausible PSF 2 header"};
  }
  const std::size_t glyph_bytes = static_cast<std::size_t>(count) * bytes_per_glyph;
  if (header_size < kPsf2HeaderSize || bytes.size() < header_size + glyph_bytes) {
    return {std::nullopt, "short PSF 2 glyphs"};
  }
  ReadGlyphs(bytes, header_size, static_cast<int>(count), static_cast<int>(bytes_per_glyph), font);
  if ((flags & 1) == 0) return {std::nullopt, "PSF 2 font without a Unicode table"};
  std::size_t at = header_size + glyph_bytes;
  std::uint32_t glyph = 0;
  bool in_sequence = false;
  while (glyph < count && at < bytes.size()) {
    const std::uint8_t lead = Byte(bytes, at);
    if (lead == 0xFF) {
      ++glyph;
      ++at;
      in_sequence = false;
    } else if (lead == 0xFE) {
      in_sequence = true;
      ++at;
    } else {
      const auto code_point = platform::NextUtf8CodePoint(bytes, at);
      if (!code_point) return {std::nullopt, "malformed PSF 2 Unicode table"};
      if (!in_sequence) font.glyph_of.emplace(*code_point, static_cast<int>(glyph));
    }
  }
  return {std::move(font), ""};
}

}  // namespace

PsfResult ReadPsf(std::string_view bytes) {
  if (StartsWith(bytes, kPsf1Magic, sizeof kPsf1Magic)) return ReadPsf1(bytes);
  if (StartsWith(bytes, kPsf2Magic, sizeof kPsf2Magic)) return ReadPsf2(bytes);
  return {std::nullopt, "not a PSF font (is it still compressed?)"};
}

}  // namespace graphics::fonts
