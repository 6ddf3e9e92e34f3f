// The chunk paths on real pictures and on the edges of their fast paths,
// against plain loops: the encoder writes the bytes a greedy run-by-run
// encoder writes (and the committed pictures of bench/pictures, written
// by the encoder as it was), and a whole-picture load stores what a
// step-by-step loader stores, with the same outcome, for runs that cross
// line and plane ends and files that end in a run or after a count byte.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/planes.h"
#include "pcx/reader.h"
#include "pcx/writer.h"
#include "platform/simd_path.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx::PcxOutcome;
using pcx_testing::Bytes;
using pcx_testing::Picture;
using platform::SimdPath;

// One line in greedy runs of up to 63; a run of two or more, or a lone byte
// of 192 or more, as 192 + length and the byte.
void PlainEncode(const std::uint8_t* line, std::size_t count, Bytes& out) {
  for (std::size_t d = 0; d < count;) {
    std::size_t r = 1;
    while (d + r < count && r < 63 && line[d + r] == line[d]) ++r;
    if (r > 1 || line[d] >= 192) out.push_back(static_cast<std::uint8_t>(192 + r));
    out.push_back(line[d]);
    d += r;
  }
}

// What PcxLoadPlanes stores, one step at a time: each line of
// `bytes_per_line` decoded until it has them all, its first bytes (no more
// than the row's room from `column`) into its row; a count byte with no
// value after it ends the file.
PcxOutcome PlainLoad(const Bytes& file, Picture& picture, int column) {
  const int bytes_per_line = file[66] | file[67] << 8;
  const int height = (file[10] | file[11] << 8) + 1;
  const std::size_t room = static_cast<std::size_t>(pcx::kPcxRowBytes - column);
  std::size_t at = pcx::kPcxHeaderBytes;
  for (int y = 0; y < height; ++y) {
    for (int k = 0; k < 4; ++k) {
      Bytes line;
      while (line.size() < static_cast<std::size_t>(bytes_per_line) && at < file.size()) {
        std::uint8_t c = file[at++];
        std::size_t length = 1;
        if (c >= 192) {
          if (at == file.size()) break;
          length = c - 192u;
          c = file[at++];
        }
        line.insert(line.end(), length, c);
      }
      std::copy_n(line.begin(), std::min(line.size(), room),
                  picture.Plane(k) + y * pcx::kPcxRowBytes + column);
      if (line.size() < static_cast<std::size_t>(bytes_per_line)) return PcxOutcome::kDataShort;
    }
  }
  return PcxOutcome::kOk;
}

PcxOutcome PathLoad(const Bytes& file, Picture& picture, int column, SimdPath path) {
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source, path);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  if (read.fault != pcx::PcxHeaderFault::kNone) return pcx::PcxOutcomeOf(read.fault);
  return pcx::PcxLoadPlanes(reader, read.header, picture.Planes(), 8 * column, 0);
}

Bytes PictureFile(const std::string& name) {
  return pcx_testing::ReadFile(std::string(PCX_TEST_PICTURES) + "/" + name + ".pcx");
}

// The whole file of a picture written line by line by the path's writer.
Bytes PathSave(const Picture& picture, const pcx::PcxPalette& palette, SimdPath path) {
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink, path);
  pcx::PcxWriteHeader(writer, pcx::PcxMakeHeader(640, 480, 80, palette));
  for (int y = 0; y < 480; ++y)
    for (const pcx::PcxConstPlane& plane : picture.ConstPlanes())
      writer.PcxEncodeLine(plane, static_cast<std::size_t>(y) * pcx::kPcxRowBytes, 80);
  EXPECT_EQ(writer.PcxFinish(), PcxOutcome::kOk);
  return sink.Bytes();
}

struct PathCase {
  const char* name;
  SimdPath path;
};

class FastPathTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!platform::SimdPathAvailable(GetParam().path)) GTEST_SKIP() << "not on this processor";
  }
};

// A wrong run length or a lost count in the packed encoder, or a step placed
// in the wrong byte of a line by the permuting decoder, on real pictures.
TEST_P(FastPathTest, RealPicturesEncodeAsTheirFilesAndDecodeAsThePlainLoop) {
  for (const char* name : {"rose", "logo", "wizard"}) {
    SCOPED_TRACE(name);
    const Bytes file = PictureFile(name);
    ASSERT_GT(file.size(), 128u) << "bench/pictures/" << name << ".pcx is missing";
    Picture plain(0x11);
    ASSERT_EQ(PlainLoad(file, plain, 0), PcxOutcome::kOk);

    Picture loaded(0x22);
    ASSERT_EQ(PathLoad(file, loaded, 0, GetParam().path), PcxOutcome::kOk);
    for (int k = 0; k < 4; ++k)
      ASSERT_TRUE(std::equal(plain.Plane(k), plain.Plane(k) + pcx::kPcxPlaneBytes, loaded.Plane(k)))
          << "plane " << k;
    ASSERT_TRUE(loaded.GuardsIntact());

    std::array<std::uint8_t, 48> palette_bytes;
    std::copy_n(file.begin() + 16, 48, palette_bytes.begin());
    const Bytes saved = PathSave(plain, pcx::PcxPaletteFromBytes(palette_bytes), GetParam().path);
    Bytes expected(file.begin(), file.begin() + pcx::kPcxHeaderBytes);
    for (int y = 0; y < 480; ++y)
      for (int k = 0; k < 4; ++k) PlainEncode(plain.Plane(k) + y * pcx::kPcxRowBytes, 80, expected);
    ASSERT_EQ(saved, expected) << "not the plain encoder's bytes";
    ASSERT_EQ(saved, file) << "not the bytes the encoder wrote before";
  }
}

// Rows of a plane that tempt the encoder across its edges: a run that goes
// on into the next row, runs of 63, 64 and 65 at every place, lone bytes of
// 192 and more, full rows of one byte.
struct EncodeEdge {
  const char* name;
  std::uint8_t (*byte)(int row, int i);
};

const EncodeEdge kEncodeEdges[] = {
    {"one byte through every row", [](int, int) -> std::uint8_t { return 0xC7; }},
    {"a row's last run goes on into the next row",
     [](int row, int i) -> std::uint8_t { return i < row % 80 ? 0x10 : 0x55; }},
    {"a run of 63 from every place",
     [](int row, int i) -> std::uint8_t { return i >= row % 17 && i < row % 17 + 63 ? 9 : i; }},
    {"a run of 64 from every place",
     [](int row, int i) -> std::uint8_t { return i >= row % 17 && i < row % 17 + 64 ? 9 : i; }},
    {"a run of 65 from every place",
     [](int row, int i) -> std::uint8_t { return i >= row % 16 && i < row % 16 + 65 ? 9 : i; }},
    {"lone bytes of 192 and more",
     [](int row, int i) -> std::uint8_t {
       return static_cast<std::uint8_t>(192 + (i + row) % 64);
     }},
    {"lone high bytes between pairs",
     [](int row, int i) -> std::uint8_t {
       return (i + row) % 3 == 0 ? static_cast<std::uint8_t>(0xC0 + i % 64) : 0x41;
     }},
    {"runs of one to nine",
     [](int row, int i) -> std::uint8_t {
       int at = (i + row) % 45, length = 1;
       while (at >= length) at -= length++;
       return static_cast<std::uint8_t>(length * 29);
     }},
};

TEST_P(FastPathTest, RowsAtTheEncodersEdgesEncodeAsThePlainLoop) {
  for (const EncodeEdge& edge : kEncodeEdges) {
    SCOPED_TRACE(edge.name);
    Picture picture;
    for (int k = 0; k < 4; ++k)
      for (int row = 0; row < 480; ++row)
        for (int i = 0; i < 80; ++i) picture.Plane(k)[row * 80 + i] = edge.byte(row + 7 * k, i);
    const Bytes saved = PathSave(picture, {}, GetParam().path);
    Bytes expected(saved.begin(), saved.begin() + pcx::kPcxHeaderBytes);
    for (int y = 0; y < 480; ++y)
      for (int k = 0; k < 4; ++k)
        PlainEncode(picture.Plane(k) + y * pcx::kPcxRowBytes, 80, expected);
    ASSERT_EQ(saved, expected);
  }
}

// Steps of a file that meet the decoder's edges, one table entry each
// written between ordinary short steps.
struct DecodeEdge {
  const char* name;
  Bytes steps;
};

const DecodeEdge kDecodeEdges[] = {
    {"a run of 63", {255, 0x3A}},
    {"runs of 63 one after another", {255, 1, 255, 2, 255, 3, 255, 4}},
    {"a run of 62 and lone high bytes", {254, 0xC0, 193, 0xFF, 193, 0xC1}},
    {"many short runs", {194, 1, 195, 2, 196, 3, 194, 4, 197, 5, 198, 6, 199, 7, 200, 8}},
    {"a count of 192", {192, 0x77, 3, 4}},
};

// A picture's file of mostly short steps with `edge` every few steps, so
// that it falls at every place of the lines, the planes' lines of a row and
// the chunks; a line's last step often runs past its end.
Bytes EdgeFile(const Bytes& edge, int bytes_per_line, std::uint32_t seed) {
  std::mt19937 random(seed);
  Bytes file = pcx_testing::HeaderBytes(
      pcx::PcxMakeHeader(std::min(640, 8 * bytes_per_line), 480, bytes_per_line, {}));
  const std::size_t lines = 480 * 4;
  std::size_t produced = 0, done = 0;
  while (done < lines) {
    const auto r = static_cast<std::uint32_t>(random());
    Bytes step;
    if (r % 11 == 0)
      step = edge;
    else if (r % 3 == 0)
      step = {static_cast<std::uint8_t>(193 + r / 8 % 8), static_cast<std::uint8_t>(r >> 16)};
    else
      step = {static_cast<std::uint8_t>(r >> 16 & 0x7F)};
    file.insert(file.end(), step.begin(), step.end());
    for (std::size_t i = 0; i < step.size(); ++i) {
      const std::size_t length = step[i] >= 192 ? step[i] - 192u : 1;
      if (step[i] >= 192) ++i;
      produced += length;
      if (produced >= static_cast<std::size_t>(bytes_per_line)) {
        produced = 0;
        ++done;
      }
    }
  }
  return file;
}

TEST_P(FastPathTest, RunsAcrossLineAndPlaneEndsDecodeAsThePlainLoop) {
  for (const DecodeEdge& edge : kDecodeEdges) {
    // Lines of the picture's width, of half of it (a run past a line's end
    // then sets pixels to the right of the picture), and placed at a column.
    for (const auto& [bytes_per_line, column] : {std::pair{80, 0}, {40, 0}, {80, 3}, {24, 50}}) {
      SCOPED_TRACE(std::string(edge.name) + ", " + std::to_string(bytes_per_line) +
                   " bytes a line from column " + std::to_string(column));
      const Bytes file = EdgeFile(edge.steps, bytes_per_line, 5);
      Picture plain(0x11), loaded(0x11);
      const PcxOutcome expected = PlainLoad(file, plain, column);
      ASSERT_EQ(PathLoad(file, loaded, column, GetParam().path), expected);
      for (int k = 0; k < 4; ++k)
        ASSERT_TRUE(
            std::equal(plain.Plane(k), plain.Plane(k) + pcx::kPcxPlaneBytes, loaded.Plane(k)))
            << "plane " << k;
      ASSERT_TRUE(loaded.GuardsIntact());
    }
  }
}

// A file cut at every length over a stretch of its steps: it ends inside a
// line, in the middle of a run's bytes or right after a count byte, and the
// rows up to there are stored as the plain loop stores them.
TEST_P(FastPathTest, FilesEndingInARunOrAfterACountByteDecodeAsThePlainLoop) {
  const Bytes whole = EdgeFile({200, 0x5C, 255, 0xC3, 193, 0xD0}, 80, 9);
  for (std::size_t size = 3000; size < 3400; ++size) {
    const Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    Picture plain(0x11), loaded(0x11);
    ASSERT_EQ(PlainLoad(file, plain, 0), PcxOutcome::kDataShort);
    ASSERT_EQ(PathLoad(file, loaded, 0, GetParam().path), PcxOutcome::kDataShort)
        << "cut at " << size;
    for (int k = 0; k < 4; ++k)
      ASSERT_TRUE(std::equal(plain.Plane(k), plain.Plane(k) + pcx::kPcxPlaneBytes, loaded.Plane(k)))
          << "cut at " << size << ", plane " << k;
  }
  // The last byte a count whose value never comes.
  Bytes file = whole;
  file.resize(5000);
  file.back() = 0xC5;
  Picture plain(0x11), loaded(0x11);
  ASSERT_EQ(PathLoad(file, loaded, 0, GetParam().path), PlainLoad(file, plain, 0));
  for (int k = 0; k < 4; ++k)
    ASSERT_TRUE(std::equal(plain.Plane(k), plain.Plane(k) + pcx::kPcxPlaneBytes, loaded.Plane(k)));
}

INSTANTIATE_TEST_SUITE_P(Paths, FastPathTest,
                         testing::Values(PathCase{"Fastest", SimdPath::kFastest},
                                         PathCase{"Avx512", SimdPath::kAvx512},
                                         PathCase{"Ssse3", SimdPath::kSsse3},
                                         PathCase{"Portable", SimdPath::kPortable}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
