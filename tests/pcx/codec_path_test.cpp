// The AVX-512, SSSE3 and portable chunk paths against a byte-by-byte model of the
// run-length code: the same file bytes, the same blocks, the same lines.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pcx/byte_stream.h"
#include "pcx/chunks.h"
#include "pcx/reader.h"
#include "pcx/writer.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx::PcxCodecPath;
using pcx_testing::Bytes;

// The code of one line, one byte at a time: greedy runs of up to 63.
void ModelEncode(const Bytes& line, Bytes& out) {
  for (std::size_t d = 0; d < line.size();) {
    std::size_t r = 1;
    while (d + r < line.size() && r < 63 && line[d + r] == line[d]) ++r;
    if (r > 1 || line[d] >= 192) out.push_back(static_cast<std::uint8_t>(192 + r));
    out.push_back(line[d]);
    d += r;
  }
}

// Decodes lines of `count` bytes one after the other until the file ends,
// one step at a time; each line as it would be stored in a row of `count`.
std::vector<Bytes> ModelDecode(const Bytes& file, std::size_t count) {
  std::vector<Bytes> lines;
  std::size_t at = 0;
  while (at < file.size()) {
    Bytes line;
    std::size_t produced = 0;
    while (produced < count && at < file.size()) {
      std::uint8_t c = file[at++];
      std::size_t length = 1;
      if (c >= 192) {
        if (at == file.size()) break;
        length = c - 192u;
        c = file[at++];
      }
      line.insert(line.end(), length, c);
      produced += length;
    }
    if (produced == 0) break;  // only at the end of the file
    line.resize(std::min(produced, count));
    lines.push_back(line);
    if (produced < count) break;
  }
  return lines;
}

std::vector<Bytes> Decode(const Bytes& file, std::size_t count, PcxCodecPath path) {
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source, path);
  std::vector<Bytes> lines;
  while (!reader.Ended()) {
    Bytes line(count, 0xEE);
    const std::size_t produced = reader.PcxDecodeLine(line, 0, count);
    if (produced == 0) break;
    line.resize(std::min(produced, count));
    lines.push_back(line);
    if (produced < count) break;
  }
  return lines;
}

// Kinds of line: what each stresses in the chunks.
enum class Kind { kNoise, kHighNoise, kFewValues, kLongRuns, kMixed };

Bytes RandomLine(std::mt19937& random, Kind kind, std::size_t size) {
  Bytes line(size);
  std::uint8_t run_value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto r = static_cast<std::uint32_t>(random());
    switch (kind) {
      case Kind::kNoise:
        line[i] = static_cast<std::uint8_t>(r);
        break;
      case Kind::kHighNoise:
        line[i] = static_cast<std::uint8_t>(0xB8 + r % 72);
        break;
      case Kind::kFewValues:
        line[i] = static_cast<std::uint8_t>(r % 3 * 0x60 + 0x1F);
        break;
      case Kind::kLongRuns:
        if (r % 90 == 0) run_value = static_cast<std::uint8_t>(r >> 8);
        line[i] = run_value;
        break;
      case Kind::kMixed:
        if (r % 7 == 0) run_value = static_cast<std::uint8_t>(r >> 8);
        line[i] = (r >> 16) % 3 == 0 ? static_cast<std::uint8_t>(r >> 24) : run_value;
        break;
    }
  }
  return line;
}

struct PathCase {
  const char* name;
  PcxCodecPath path;
};

class CodecPathTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!pcx::PcxCodecPathAvailable(GetParam().path)) GTEST_SKIP() << "not on this processor";
  }
};

TEST_P(CodecPathTest, EncodesLinesOfEveryKindAndLengthAsTheModel) {
  std::mt19937 random(7);
  for (Kind kind :
       {Kind::kNoise, Kind::kHighNoise, Kind::kFewValues, Kind::kLongRuns, Kind::kMixed}) {
    for (int trial = 0; trial < 40; ++trial) {
      pcx::MemorySink sink;
      pcx::PcxWriter writer(sink, GetParam().path);
      Bytes expected;
      // Many lines, so that chunks meet the block edges at every place.
      for (int n = 0; n < 30; ++n) {
        const Bytes line = RandomLine(random, kind, random() % 300);
        writer.PcxEncodeLine(line, 0, line.size());
        ModelEncode(line, expected);
      }
      ASSERT_EQ(writer.PcxFinish(), pcx::PcxOutcome::kOk);
      ASSERT_EQ(sink.Bytes(), expected) << "kind " << static_cast<int>(kind) << " trial " << trial;
      for (std::size_t i = 0; i + 1 < sink.WriteSizes().size(); ++i)
        ASSERT_EQ(sink.WriteSizes()[i], pcx::kPcxBufferBytes);
    }
  }
}

TEST_P(CodecPathTest, DecodesFilesOfEveryKindAsTheModel) {
  std::mt19937 random(11);
  for (Kind kind :
       {Kind::kNoise, Kind::kHighNoise, Kind::kFewValues, Kind::kLongRuns, Kind::kMixed}) {
    for (int trial = 0; trial < 40; ++trial) {
      // Files as written, and raw random bytes whose steps overrun lines,
      // with counts of 192 and odd runs.
      Bytes file;
      for (int n = 0; n < 20; ++n) {
        const Bytes line = RandomLine(random, kind, random() % 200);
        if (trial % 2 == 0)
          ModelEncode(line, file);
        else
          file.insert(file.end(), line.begin(), line.end());
      }
      for (const std::size_t count : {1u, 7u, 40u, 80u, 81u, 255u, 256u, 257u, 400u}) {
        ASSERT_EQ(Decode(file, count, GetParam().path), ModelDecode(file, count))
            << "kind " << static_cast<int>(kind) << " trial " << trial << " count " << count;
      }
    }
  }
}

TEST_P(CodecPathTest, EveryByteAsALoneLiteralOrCountedOneGoesBothWays) {
  // Each of the 256 values alone between two others, in every place of a chunk.
  for (int place = 0; place < 70; ++place) {
    for (int value = 0; value < 256; ++value) {
      Bytes line(80);
      for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<std::uint8_t>(i * 37 % 191);
      line[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(value);
      pcx::MemorySink sink;
      pcx::PcxWriter writer(sink, GetParam().path);
      writer.PcxEncodeLine(line, 0, line.size());
      writer.PcxFinish();
      Bytes expected;
      ModelEncode(line, expected);
      ASSERT_EQ(sink.Bytes(), expected) << "value " << value << " at " << place;
      ASSERT_EQ(Decode(sink.Bytes(), 80, GetParam().path), std::vector<Bytes>{line})
          << "value " << value << " at " << place;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, CodecPathTest,
                         testing::Values(PathCase{"Fastest", PcxCodecPath::kFastest},
                                         PathCase{"Avx512", PcxCodecPath::kAvx512},
                                         PathCase{"Ssse3", PcxCodecPath::kSsse3},
                                         PathCase{"Portable", PcxCodecPath::kPortable}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
