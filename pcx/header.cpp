/*
 * Carries a PcxHeader to and from its 128 bytes in file order, words low byte first. Writing emits
 * the struct as given, without checks. Reading collects every byte before it fills the fields, and
 * only then settles on a fault, so a caller must look at the fault before it uses the header.
 */
#include "pcx/header.h"

namespace pcx {

namespace {

void PutWord(PcxWriter& writer, std::uint16_t word) {
  writer.PcxPutByte(static_cast<std::uint8_t>(word & 0xFF));
  writer.PcxPutByte(static_cast<std::uint8_t>(word >> 8));
}

// The shift binds tighter than the OR: bytes 7F 02 give 0x027F, which is 639. `at` may be 126 at
// most, as the byte after it is read too.
std::uint16_t Word(const std::array<std::uint8_t, kPcxHeaderBytes>& bytes, int at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

PcxHeader PcxMakeHeader(int width, int height, int bytes_per_line, const PcxPalette& palette) {
  PcxHeader header;
  // Xmax and Ymax name the last pixel, not the size: a width of 640 is stored as 639, and Width()
  // adds the one back.
  header.x_max = static_cast<std::int16_t>(width - 1);
  header.y_max = static_cast<std::int16_t>(height - 1);
  header.palette = PcxPaletteBytes(palette);
  header.bytes_per_line = static_cast<std::uint16_t>(bytes_per_line);
  return header;
}

void PcxWriteHeader(PcxWriter& writer, const PcxHeader& header) {
  writer.PcxPutByte(header.manufacturer);
  writer.PcxPutByte(header.version);
  writer.PcxPutByte(header.encoding);
  writer.PcxPutByte(header.bits_per_pixel);
  PutWord(writer, static_cast<std::uint16_t>(header.x_min));
  PutWord(writer, static_cast<std::uint16_t>(header.y_min));
  PutWord(writer, static_cast<std::uint16_t>(header.x_max));
  PutWord(writer, static_cast<std::uint16_t>(header.y_max));
  PutWord(writer, header.horizontal_resolution);
  PutWord(writer, header.vertical_resolution);
  for (std::uint8_t byte : header.palette) writer.PcxPutByte(byte);
  writer.PcxPutByte(header.reserved);
  writer.PcxPutByte(header.planes);
  PutWord(writer, header.bytes_per_line);
  PutWord(writer, header.palette_type);
  // The fields above fill 70 bytes, so a new field must take its bytes out of this filler.
  for (int i = 70; i < kPcxHeaderBytes; ++i) writer.PcxPutByte(0);
}

PcxHeaderRead PcxReadHeader(PcxReader& reader) {
  std::array<std::uint8_t, kPcxHeaderBytes> bytes{};
  for (std::uint8_t& byte : bytes) byte = reader.PcxGetByte();

  PcxHeaderRead read;
  PcxHeader& header = read.header;
  header.manufacturer = bytes[0];
  header.version = bytes[1];
  header.encoding = bytes[2];
  header.bits_per_pixel = bytes[3];
  header.x_min = static_cast<std::int16_t>(Word(bytes, 4));
  header.y_min = static_cast<std::int16_t>(Word(bytes, 6));
  header.x_max = static_cast<std::int16_t>(Word(bytes, 8));
  header.y_max = static_cast<std::int16_t>(Word(bytes, 10));
  header.horizontal_resolution = Word(bytes, 12);
  header.vertical_resolution = Word(bytes, 14);
  for (int i = 0; i < 48; ++i) header.palette[i] = bytes[16 + i];
  header.reserved = bytes[64];
  header.planes = bytes[65];
  header.bytes_per_line = Word(bytes, 66);
  header.palette_type = Word(bytes, 68);

  // The reader's state goes first, because field values mean nothing when bytes are lacking; a
  // read error outranks an early end.
  if (reader.Failed())
    read.fault = PcxHeaderFault::kReadError;
  else if (reader.Ended())
    read.fault = PcxHeaderFault::kEndsInHeader;
  else
    read.fault = PcxCheckHeader(header);
  return read;
}

PcxHeaderFault PcxCheckHeader(const PcxHeader& header) {
  if (header.manufacturer != 10 || header.version != 5 || header.encoding != 1 ||
      header.bits_per_pixel != 1)
    return PcxHeaderFault::kSignature;
  // Both limits are signed, so a stored 0xFFFF is -1 and refused; what passes gives a size of
  // 1..640 by 1..480.
  if (header.x_max < 0 || header.x_max >= kPcxMaxWidth || header.y_max < 0 ||
      header.y_max >= kPcxMaxHeight)
    return PcxHeaderFault::kSize;
  if (header.planes != kPcxPlanes) return PcxHeaderFault::kPlanes;
  if (header.bytes_per_line < PcxLineBytesFor(header.Width())) return PcxHeaderFault::kBytesPerLine;
  return PcxHeaderFault::kNone;
}

PcxOutcome PcxOutcomeOf(PcxHeaderFault fault) {
  switch (fault) {
    case PcxHeaderFault::kNone:
      return PcxOutcome::kOk;
    case PcxHeaderFault::kReadError:
      return PcxOutcome::kReadError;
    // A file that ends inside its header lands here too, as a wrong format and not as kDataShort.
    default:
      return PcxOutcome::kFormatWrong;
  }
}

}  // namespace pcx
