// Runs the fuzz target over a corpus made here: files of our own writing,
// of every size and both kinds of content, and mutations of them that break
// them the ways real files break. Deterministic; the count is the argument.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/planes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes SeedFile(std::mt19937& random) {
  static std::vector<std::uint8_t> memory(4 * pcx::kPcxPlaneBytes);
  const bool noise = random() % 2 == 0;
  for (std::size_t i = 0; i < memory.size(); ++i)
    memory[i] =
        noise ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 997 * 17);
  pcx::PcxConstPlanes planes = {
      pcx::PcxConstPlane(memory.data(), pcx::kPcxPlaneBytes),
      pcx::PcxConstPlane(memory.data() + pcx::kPcxPlaneBytes, pcx::kPcxPlaneBytes),
      pcx::PcxConstPlane(memory.data() + 2 * pcx::kPcxPlaneBytes, pcx::kPcxPlaneBytes),
      pcx::PcxConstPlane(memory.data() + 3 * pcx::kPcxPlaneBytes, pcx::kPcxPlaneBytes)};
  // Mostly small pictures, now and then a whole one.
  const bool whole = random() % 16 == 0;
  const int width = whole ? 640 : 1 + static_cast<int>(random() % 120);
  const int height = whole ? 480 : 1 + static_cast<int>(random() % 40);
  const int x1 = static_cast<int>(random() % static_cast<unsigned>(641 - width));
  const int y1 = static_cast<int>(random() % static_cast<unsigned>(481 - height));
  pcx::PcxPalette palette{};
  for (auto& colour : palette)
    colour = {static_cast<std::uint8_t>(random() % 64), static_cast<std::uint8_t>(random() % 64),
              static_cast<std::uint8_t>(random() % 64)};
  pcx::MemorySink sink;
  pcx::PcxSavePlanes(sink, planes, {x1, y1, x1 + width - 1, y1 + height - 1}, palette);
  return sink.Bytes();
}

void PutWord(Bytes& file, std::size_t at, std::uint16_t word) {
  if (at + 1 < file.size()) {
    file[at] = static_cast<std::uint8_t>(word);
    file[at + 1] = static_cast<std::uint8_t>(word >> 8);
  }
}

void Mutate(Bytes& file, std::mt19937& random) {
  static const std::uint8_t kBytes[] = {0, 1, 4, 5, 10, 0x7F, 0x80, 0xC0, 0xC1, 0xFE, 0xFF};
  static const std::uint16_t kWords[] = {0,   1,   13,  14,  79,  80,     81,     255,
                                         256, 479, 480, 639, 640, 0x7FFF, 0x8000, 0xFFFF};
  static const std::size_t kFields[] = {8, 10, 66};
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
      case 2:  // a size field or the bytes per line
        PutWord(file, kFields[random() % std::size(kFields)], kWords[random() % std::size(kWords)]);
        break;
      case 3:  // cut short, in the header or in the data
        file.resize(random() % 2 ? at : random() % 130);
        break;
      case 4:  // a run of counts or garbage inserted
        file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), 1 + random() % 64,
                    random() % 2 ? 0xC0 : static_cast<std::uint8_t>(random()));
        break;
      case 5:  // a long run
        if (at + 1 < file.size()) {
          file[at] = 0xFF;
          file[at + 1] = static_cast<std::uint8_t>(random());
        }
        break;
      case 6:  // the header's first bytes of another kind of file
        if (file.size() > 3) file[random() % 4] = kBytes[random() % std::size(kBytes)];
        break;
      default:  // the planes byte
        if (file.size() > 65) file[65] = static_cast<std::uint8_t>(random() % 6);
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Runs, and the seed of the inputs: long runs on several cores each take
  // a seed of their own.
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
  const unsigned long seed_number = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20240501;
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed_number));
  // The smallest inputs by themselves: nothing, a byte, counts only.
  const Bytes fixed[] = {{}, {10}, {192}, Bytes(300, 192), Bytes(128, 10)};
  for (const Bytes& file : fixed) LLVMFuzzerTestOneInput(file.data(), file.size());
  Bytes seed;
  for (long run = 0; run < runs; ++run) {
    if (run % 16 == 0) seed = SeedFile(random);
    Bytes file = seed;
    if (run % 16 != 0) Mutate(file, random);
    LLVMFuzzerTestOneInput(file.data(), file.size());
  }
  std::printf("pcx fuzz replay: %ld inputs of seed %lu, no finding\n",
              runs + static_cast<long>(std::size(fixed)), seed_number);
  return 0;
}
