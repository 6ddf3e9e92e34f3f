/*
 * Appends a picture to a byte buffer as one image record: the size words, the rows split into bit
 * planes, and the closing zero bytes.
 */
#include "generators/icons/image_record.h"

namespace assets {

namespace {

// Low byte first: a width of 29 is stored as 28, the bytes 1C 00.
void AppendWord(int value, std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

void AppendImageRecord(const Picture& picture, std::vector<std::uint8_t>& out) {
  AppendWord(picture.width - 1, out);
  AppendWord(picture.height - 1, out);
  const int row_bytes = (picture.width + 7) / 8;
  for (int y = 0; y < picture.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < row_bytes; ++b) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          // Pixel 10, for example, is bit 2 of byte 1, mask 0x20.
          const int x = b * 8 + bit;
          if (x < picture.width && ((picture.At(x, y) >> plane) & 1) != 0) {
            byte |= static_cast<std::uint8_t>(0x80 >> bit);
          }
        }
        out.push_back(byte);
      }
    }
  }
  out.push_back(0);
  out.push_back(0);
}

}  // namespace assets
