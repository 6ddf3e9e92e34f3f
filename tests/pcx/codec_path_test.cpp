// The AVX-512, SSSE3 and portable chunk paths against a byte-by-byte model of the
// run-length code: the same file bytes, the same blocks, the same lines.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>

#include "pcx/byte_stream.h"
#include "pcx/chunks.h"
#include "pcx/reader.h"
#include "pcx/writer.h"
#include "platform/simd_path.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;
using platform::SimdPath;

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

std::vector<Bytes> Decode(const Bytes& file, std::size_t count, SimdPath path) {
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
  SimdPath path;
};

class CodecPathTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!platform::SimdPathAvailable(GetParam().path)) GTEST_SKIP() << "not on this processor";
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

// A memory file that counts its reads, so that the blocks show.
class CountingSource final : public pcx::ByteSource {
 public:
  explicit CountingSource(const Bytes& bytes) : source_(bytes) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) override {
    ++reads;
    return source_.Read(bytes);
  }
  int reads = 0;

 private:
  pcx::MemorySource source_;
};

// What a run of lines left behind: the rows (each with a guard after it),
// the lines that came whole, the reads made and the bytes that follow.
struct LinesResult {
  std::vector<Bytes> rows;
  std::size_t whole = 0;
  int reads = 0;
  Bytes after;
  bool operator==(const LinesResult&) const = default;
};

constexpr std::size_t kGuard = 64;

// `lines` lines of `count` into rows of `width`, every third one not
// stored; in one PcxDecodeLines call, or line by line with PcxDecodeLine.
LinesResult DecodeRows(const Bytes& file, std::size_t lines, std::size_t width, std::size_t count,
                       SimdPath path, bool together) {
  CountingSource source(file);
  pcx::PcxReader reader(source, path);
  LinesResult result;
  result.rows.assign(lines, Bytes(width + kGuard, 0xEE));
  std::vector<std::uint8_t*> rows;
  for (std::size_t i = 0; i < lines; ++i)
    rows.push_back(i % 3 == 2 ? nullptr : result.rows[i].data());
  if (together) {
    result.whole = reader.PcxDecodeLines(rows, width, count);
  } else {
    while (result.whole < lines) {
      const auto row = rows[result.whole] == nullptr
                           ? std::span<std::uint8_t>()
                           : std::span<std::uint8_t>(rows[result.whole], width);
      if (reader.PcxDecodeLine(row, 0, count) < count) break;
      ++result.whole;
    }
  }
  for (int i = 0; i < 3; ++i) result.after.push_back(reader.PcxGetByte());
  result.reads = source.reads;
  return result;
}

TEST_P(CodecPathTest, DecodesManyLinesInOneGoAsLineByLine) {
  std::mt19937 random(13);
  for (Kind kind :
       {Kind::kNoise, Kind::kHighNoise, Kind::kFewValues, Kind::kLongRuns, Kind::kMixed}) {
    for (int trial = 0; trial < 30; ++trial) {
      // Written files and raw bytes, long enough to cross several blocks.
      Bytes file;
      for (int n = 0; n < 40; ++n) {
        const Bytes line = RandomLine(random, kind, random() % 200);
        if (trial % 2 == 0)
          ModelEncode(line, file);
        else
          file.insert(file.end(), line.begin(), line.end());
      }
      for (const std::size_t count : {1u, 7u, 40u, 80u, 81u, 256u, 257u}) {
        for (const std::size_t width : {count, std::size_t{80}, std::size_t{10}}) {
          // Fewer lines than the file holds, and more.
          for (const std::size_t lines : {std::size_t{5}, file.size() / count + 2}) {
            ASSERT_EQ(DecodeRows(file, lines, width, count, GetParam().path, true),
                      DecodeRows(file, lines, width, count, GetParam().path, false))
                << "kind " << static_cast<int>(kind) << " trial " << trial << " count " << count
                << " width " << width << " lines " << lines;
          }
        }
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
                         testing::Values(PathCase{"Fastest", SimdPath::kFastest},
                                         PathCase{"Avx512", SimdPath::kAvx512},
                                         // The codec has no AVX2 path: SSSE3 stands in.
                                         PathCase{"Avx2", SimdPath::kAvx2},
                                         PathCase{"Ssse3", SimdPath::kSsse3},
                                         PathCase{"Portable", SimdPath::kPortable}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
