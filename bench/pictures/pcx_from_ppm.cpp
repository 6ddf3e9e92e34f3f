// Writes a 640 x 480 binary PPM of at most 16 colours as a PCX file of
// four planes with the codec's own encoder: the colours numbered in the
// order they first appear, each taken to its nearest 6-bit level. Used by
// make_pictures.sh; exits with 1 and a line on stderr on any other input.
// Usage: pcx_from_ppm IN.ppm OUT.pcx
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/palette.h"
#include "pcx/planes.h"

namespace {

int Refuse(const std::string& why) {
  std::fprintf(stderr, "pcx_from_ppm: %s\n", why.c_str());
  return 1;
}

// The next number of a PPM head, skipping blanks and comments; -1 if none.
int HeadNumber(const std::vector<std::uint8_t>& file, std::size_t& at) {
  while (at < file.size() && (file[at] == '#' || std::isspace(file[at]))) {
    if (file[at] == '#')
      while (at < file.size() && file[at] != '\n') ++at;
    else
      ++at;
  }
  int value = -1;
  while (at < file.size() && std::isdigit(file[at]))
    value = (value < 0 ? 0 : value * 10) + (file[at++] - '0');
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Refuse("usage: pcx_from_ppm IN.ppm OUT.pcx");
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  std::size_t at = 2;
  if (file.size() < 2 || file[0] != 'P' || file[1] != '6') return Refuse("not a binary PPM");
  const int width = HeadNumber(file, at), height = HeadNumber(file, at),
            most = HeadNumber(file, at);
  if (width != 640 || height != 480 || most != 255) return Refuse("not 640 x 480 of 8-bit samples");
  ++at;  // the one blank after the head
  if (file.size() - at < std::size_t{640} * 480 * 3) return Refuse("the pixels are cut short");

  std::vector<std::uint8_t> memory(4 * pcx::kPcxPlaneBytes, 0);
  std::vector<std::array<std::uint8_t, 3>> colours;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x, at += 3) {
      const std::array<std::uint8_t, 3> rgb{file[at], file[at + 1], file[at + 2]};
      std::size_t index = 0;
      while (index < colours.size() && colours[index] != rgb) ++index;
      if (index == colours.size()) {
        if (colours.size() == 16) return Refuse("more than 16 colours");
        colours.push_back(rgb);
      }
      const std::size_t byte = static_cast<std::size_t>(y) * pcx::kPcxRowBytes + x / 8;
      for (int k = 0; k < 4; ++k)
        if (index >> k & 1) memory[k * pcx::kPcxPlaneBytes + byte] |= 0x80 >> (x % 8);
    }
  }
  pcx::PcxPalette palette{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    palette[i] = {pcx::PcxByteToLevel(colours[i][0]), pcx::PcxByteToLevel(colours[i][1]),
                  pcx::PcxByteToLevel(colours[i][2])};
  const auto plane = [&](int k) {
    return pcx::PcxConstPlane(memory.data() + k * pcx::kPcxPlaneBytes, pcx::kPcxPlaneBytes);
  };
  pcx::MemorySink sink;
  if (pcx::PcxSavePlanes(sink, {plane(0), plane(1), plane(2), plane(3)}, {}, palette) !=
      pcx::PcxOutcome::kOk)
    return Refuse("the encoder failed");
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(sink.Bytes().data()),
            static_cast<std::streamsize>(sink.Bytes().size()));
  return out ? 0 : Refuse(std::string("cannot write ") + argv[2]);
}
