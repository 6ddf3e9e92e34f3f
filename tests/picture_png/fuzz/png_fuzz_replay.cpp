// Runs the fuzz target over a corpus made here: PNGs of our own writing and
// of libpng's (grey, truecolour, alpha, 16 bits, large palettes,
// interlaced), of many sizes, and mutations of them that break them the
// ways real files break; half of the mutations get their CRCs made right
// again, so that they reach past libpng's checks into the image data.
// Deterministic; the count is the argument.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "tests/picture_png/png_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes OurFile(std::mt19937& random) {
  static png_testing::Picture picture;
  picture.FillNoise(static_cast<std::uint32_t>(random()));
  if (random() % 2 == 0) picture.FillBusy();
  const bool whole = random() % 16 == 0;
  const int width = whole ? 640 : 1 + static_cast<int>(random() % 120);
  const int height = whole ? 480 : 1 + static_cast<int>(random() % 40);
  const int x1 = static_cast<int>(random() % static_cast<unsigned>(641 - width));
  const int y1 = static_cast<int>(random() % static_cast<unsigned>(481 - height));
  return png_testing::SavePng(picture, {x1, y1, x1 + width - 1, y1 + height - 1},
                              pcx_testing::TestPalette());
}

Bytes LibpngFile(std::mt19937& random) {
  struct Kind {
    int colour_type, bit_depth, channels;
  };
  static const Kind kKinds[] = {
      {PNG_COLOR_TYPE_GRAY, 8, 1},        {PNG_COLOR_TYPE_GRAY, 1, 1},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2}, {PNG_COLOR_TYPE_RGB, 8, 3},
      {PNG_COLOR_TYPE_RGB, 16, 3},        {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4},
      {PNG_COLOR_TYPE_PALETTE, 8, 1},     {PNG_COLOR_TYPE_PALETTE, 2, 1}};
  const Kind& kind = kKinds[random() % std::size(kKinds)];
  png_testing::LibpngImage image;
  image.width = 1 + static_cast<int>(random() % 70);
  image.height = 1 + static_cast<int>(random() % 30);
  image.colour_type = kind.colour_type;
  image.bit_depth = kind.bit_depth;
  image.interlaced = random() % 3 == 0;
  const int colours = kind.bit_depth == 2 ? 4 : 1 + static_cast<int>(random() % 40);
  if (kind.colour_type == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < colours; ++i)
      image.palette.push_back({static_cast<std::uint8_t>(random()),
                               static_cast<std::uint8_t>(random()),
                               static_cast<std::uint8_t>(random())});
  }
  const std::size_t samples = static_cast<std::size_t>(image.width * image.height * kind.channels);
  for (std::size_t i = 0; i < samples; ++i) {
    std::uint8_t sample = static_cast<std::uint8_t>(random());
    if (kind.colour_type == PNG_COLOR_TYPE_PALETTE)
      sample = static_cast<std::uint8_t>(sample % colours);
    if (kind.bit_depth == 1) sample &= 1;
    image.samples.push_back(sample);
  }
  return png_testing::WriteWithLibpng(image);
}

void PutWord(Bytes& file, std::size_t at, std::uint32_t word) {
  if (at + 3 < file.size()) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
  }
}

// Every chunk's CRC computed again over what it holds now.
void MendCrcs(Bytes& file) {
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::size_t length = static_cast<std::size_t>(file[at]) << 24 | file[at + 1] << 16 |
                               file[at + 2] << 8 | file[at + 3];
    if (length > file.size() - at - 12) return;
    const auto crc = crc32(0, file.data() + at + 4, static_cast<uInt>(length + 4));
    PutWord(file, at + 8 + length, static_cast<std::uint32_t>(crc));
    at += 12 + length;
  }
}

void Mutate(Bytes& file, std::mt19937& random) {
  static const std::uint8_t kBytes[] = {0, 1, 2, 3, 4, 6, 8, 16, 0x7F, 0x80, 0xFE, 0xFF};
  static const std::uint32_t kWords[] = {0,      1,          15,          16,         17,  256,
                                         479,    480,        481,         639,        640, 641,
                                         100000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int step = 0; step < steps; ++step) {
    const std::size_t at = file.empty() ? 0 : random() % file.size();
    switch (random() % 8) {
      case 0:
        if (!file.empty()) file[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!file.empty()) file[at] = kBytes[random() % std::size(kBytes)];
        break;
      case 2:  // the width, the height or the first chunk's length
        PutWord(file, (random() % 3 == 0) ? 8 : 16 + 4 * (random() % 2),
                kWords[random() % std::size(kWords)]);
        break;
      case 3:  // the bit depth, colour type or interlace of IHDR
        if (file.size() > 28) file[24 + random() % 5] = kBytes[random() % std::size(kBytes)];
        break;
      case 4:  // cut short, in the header or in the data
        file.resize(random() % 2 ? at : random() % 80);
        break;
      case 5:  // garbage inserted
        file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), 1 + random() % 64,
                    static_cast<std::uint8_t>(random()));
        break;
      case 6:  // a chunk length somewhere
        PutWord(file, at, kWords[random() % std::size(kWords)]);
        break;
      default:  // a byte of the compressed data, where zlib looks
        if (file.size() > 60)
          file[41 + random() % (file.size() - 60)] = static_cast<std::uint8_t>(random());
        break;
    }
  }
  if (random() % 2 == 0) MendCrcs(file);
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
  const unsigned long seed_number = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20261220;
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed_number));
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const Bytes fixed[] = {{}, {0x89}, signature, Bytes(300, 0)};
  for (const Bytes& file : fixed) LLVMFuzzerTestOneInput(file.data(), file.size());
  Bytes seed;
  for (long run = 0; run < runs; ++run) {
    if (run % 16 == 0) seed = random() % 2 ? OurFile(random) : LibpngFile(random);
    Bytes file = seed;
    if (run % 16 != 0) Mutate(file, random);
    LLVMFuzzerTestOneInput(file.data(), file.size());
  }
  std::printf("png fuzz replay: %ld inputs of seed %lu, no finding\n",
              runs + static_cast<long>(std::size(fixed)), seed_number);
  return 0;
}
