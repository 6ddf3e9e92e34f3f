// The run-length code of one line, both ways, and the 1024-byte blocks.
#include <gtest/gtest.h>

#include <numeric>

#include "pcx/byte_stream.h"
#include "pcx/reader.h"
#include "pcx/writer.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;

// The parentheses matter: they pick the constructor of a count and a value, where braces would
// make a list of two bytes.
Bytes Repeat(int count, std::uint8_t value) {
  return Bytes(static_cast<std::size_t>(count), value);
}

// A part written in braces is a list of byte values, so {4} adds one byte of 4 and not four bytes.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct EncodeCase {
  const char* name;
  Bytes line;
  Bytes encoded;
};

class EncodeLineTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeLineTest, GivesTheBytesOfTheCode) {
  EXPECT_EQ(pcx_testing::EncodeLine(GetParam().line), GetParam().encoded);
}

// A count byte is 192 plus a length of at most 63, so 80 equal bytes are split into 63 and 17: 255
// and 209. A lone byte of 192 or more would be read back as a count, so it gets a count of one,
// 193, before it. The same holds for what a split leaves over: 64 bytes of 7 end in a bare 7, but
// 64 bytes of 200 end in 193, 200.
INSTANTIATE_TEST_SUITE_P(
    Lines, EncodeLineTest,
    testing::Values(
        EncodeCase{"EightyZeroBytesAreRunsOf63And17", Repeat(80, 0), {255, 0, 209, 0}},
        EncodeCase{"LoneByteOf200IsCounted", {200}, {193, 200}},
        EncodeCase{"LoneByteOf191StandsForItself", {191}, {191}},
        EncodeCase{"LoneByteOf192IsCounted", {192}, {193, 192}},
        EncodeCase{"RunOf63IsOnePiece", Repeat(63, 7), {255, 7}},
        EncodeCase{"RunOf64LeavesALoneByte", Repeat(64, 7), {255, 7, 7}},
        EncodeCase{"RunOf64HighBytesLeavesACountedOne", Repeat(64, 200), {255, 200, 193, 200}},
        EncodeCase{"RunOf126IsTwoPieces", Repeat(126, 9), {255, 9, 255, 9}},
        EncodeCase{"PairIsARun", {5, 5}, {194, 5}},
        EncodeCase{"RunEndsWithinAWordCompare", Join({Repeat(11, 3), {4}}), {203, 3, 4}},
        EncodeCase{"AlternatingBytesAreLiterals", {1, 2, 1, 2}, {1, 2, 1, 2}},
        EncodeCase{"EmptyLineWritesNothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The twenty equal bytes are encoded as two lines of ten, each with its own count of 192 + 10 =
// 202. One run over both would be 212, 0.
TEST(EncodeLine, RunNeverContinuesIntoTheNextLine) {
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink);
  const Bytes plane = Repeat(20, 0);
  writer.PcxEncodeLine(plane, 0, 10);
  writer.PcxEncodeLine(plane, 10, 10);
  // The writer gathers bytes into blocks, so lines this short reach the sink only here. The sink
  // must not be looked at earlier.
  writer.PcxFinish();
  EXPECT_EQ(sink.Bytes(), (Bytes{202, 0, 202, 0}));
}

TEST(EncodeLine, BytesBeyondThePlaneAreZeroAndNeverRead) {
  const Bytes plane = {1, 1, 1};
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink);
  // Starting at 1, the line covers places 1 to 4 of a plane of three bytes. Places 1 and 2 give
  // the run 194, 1; places 3 and 4 lie beyond the plane and give 194, 0.
  writer.PcxEncodeLine(plane, 1, 4);
  writer.PcxFinish();
  EXPECT_EQ(sink.Bytes(), (Bytes{194, 1, 194, 0}));
}

struct DecodeCase {
  const char* name;
  Bytes file;
  std::size_t target_size;
  std::size_t start;
  std::size_t count;
  Bytes target;  // after the decode, from a target of 0xEE bytes
  // Counts what the steps gave, not what was stored, so it can exceed both `count` and the room
  // left in the target.
  std::size_t produced;
  Bytes rest;  // what the following PcxGetByte calls give
};

class DecodeLineTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeLineTest, StoresAndConsumesAsTheCodeSays) {
  const DecodeCase& c = GetParam();
  pcx::MemorySource source(c.file);
  pcx::PcxReader reader(source);
  // Filled with a value that stands for bytes not written, so a store outside the expected places
  // shows up in the comparison.
  Bytes target(c.target_size, 0xEE);
  EXPECT_EQ(reader.PcxDecodeLine(target, c.start, c.count), c.produced);
  EXPECT_EQ(target, c.target);
  Bytes rest;
  // Shows where the decode stopped in the file. A case with an empty `rest` checks nothing here;
  // past the end of the file PcxGetByte gives 0.
  for (std::size_t i = 0; i < c.rest.size(); ++i) rest.push_back(reader.PcxGetByte());
  EXPECT_EQ(rest, c.rest);
}

// A line is done once it has `count` bytes, but its last run is taken whole. 197, 3 for a line of
// 2 bytes stores five bytes, as the target has room for them, and the next byte read is 8. With a
// target of 4 and a start of 2, the same run stores two bytes, drops three and still returns 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeLineTest,
    testing::Values(
        DecodeCase{"LiteralsAndARun", {1, 2, 195, 9, 3}, 6, 0, 6, {1, 2, 9, 9, 9, 3}, 6, {}},
        DecodeCase{"FromTheStartOffset", {194, 4}, 4, 1, 2, {0xEE, 4, 4, 0xEE}, 2, {}},
        DecodeCase{
            "CountOf192StoresNothingAndEatsItsValue", {192, 9, 5}, 2, 0, 1, {5, 0xEE}, 1, {}},
        DecodeCase{"RunPastTheLineIsStoredWholeAndTheNextLineStartsAfterIt",
                   {197, 3, 8},
                   6,
                   0,
                   2,
                   {3, 3, 3, 3, 3, 0xEE},
                   5,
                   {8}},
        DecodeCase{"RunPastTheTargetIsCutAtItsEnd", {197, 3}, 4, 2, 2, {0xEE, 0xEE, 3, 3}, 5, {}},
        DecodeCase{"StartPastTheTargetStoresNothing", {7}, 2, 5, 1, {0xEE, 0xEE}, 1, {}},
        DecodeCase{"FileEndingInsideARunStoresNothingOfIt",
                   {1, 195},
                   4,
                   0,
                   4,
                   {1, 0xEE, 0xEE, 0xEE},
                   1,
                   {}},
        DecodeCase{"EmptyFileProducesNothing", {}, 2, 0, 2, {0xEE, 0xEE}, 0, {0, 0}},
        DecodeCase{
            "ValueByteOf192AndAboveIsAValue", {193, 255, 193, 192}, 2, 0, 2, {255, 192}, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file is 2500 pairs of a count of zero and its value. The line never gets nearer to its 80
// bytes, so only the end of the file can stop the decode.
TEST(DecodeLine, OnlyCountBytesOf192EndWithTheFile) {
  const Bytes file = Repeat(5000, 192);
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  Bytes target(80, 0xEE);
  EXPECT_EQ(reader.PcxDecodeLine(target, 0, 80), 0u);
  EXPECT_TRUE(reader.Ended());
  EXPECT_EQ(target, Repeat(80, 0xEE));
}

TEST(DecodeLine, LongLinesDecodeAsShortOnesDo) {
  // Lines longer than the decoder's fast line go byte by byte.
  const Bytes line = [] {
    Bytes bytes(600);
    // Gives a mix of steps: a run of three zeros at the start, then mostly lone bytes, some of
    // them 192 or more, such as 37 * 37 / 7 = 195, which need a count.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * i / 7);
    return bytes;
  }();
  const Bytes file = pcx_testing::EncodeLine(line);
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  Bytes target(600);
  EXPECT_EQ(reader.PcxDecodeLine(target, 0, 600), 600u);
  EXPECT_EQ(target, line);
}

// A sink that counts its writes and can be told to fail from one on.
class FailingSink final : public pcx::ByteSink {
 public:
  // Writes are numbered from 1: with 1 the first one fails, with 2 the first succeeds and the
  // second fails.
  explicit FailingSink(int fail_from) : fail_from_(fail_from) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    // Recorded before the result is worked out, so the current write is included in the number and
    // failed writes are listed too.
    sizes.push_back(bytes.size());
    return static_cast<int>(sizes.size()) < fail_from_;
  }
  std::vector<std::size_t> sizes;

 private:
  int fail_from_;
};

TEST(Writer, WritesBlocksOf1024AndTheRestAtTheEnd) {
  // Far more than the three writes expected, so none of them fails.
  FailingSink sink(1000);
  pcx::PcxWriter writer(sink);
  for (int i = 0; i < 3000; ++i) writer.PcxPutByte(static_cast<std::uint8_t>(i));
  EXPECT_EQ(writer.PcxFinish(), pcx::PcxOutcome::kOk);
  EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{1024, 1024, 952}));
}

TEST(Writer, EncodedLinesAcrossBlocksKeepTheirBytes) {
  // 600 lone high bytes are 1200 encoded bytes: a pair straddles the block.
  Bytes line(600);
  std::iota(line.begin(), line.end(), 0);
  // The low six bits go on counting, so the values cycle through 192 to 255 and no two neighbours
  // are equal. Every byte therefore needs its own 193.
  for (std::uint8_t& byte : line) byte |= 0xC0;
  pcx::MemorySink sink;
  pcx::PcxWriter writer(sink);
  // This single byte shifts the pairs to odd places: a 193 lands on place 1023, the last of the
  // first block, and its value opens the second. In all 1 + 1200 = 1024 + 177 bytes.
  writer.PcxPutByte(1);
  writer.PcxEncodeLine(line, 0, line.size());
  writer.PcxFinish();
  EXPECT_EQ(sink.WriteSizes(), (std::vector<std::size_t>{1024, 177}));
  Bytes expected = {1};
  for (std::uint8_t byte : line) expected.insert(expected.end(), {193, byte});
  EXPECT_EQ(sink.Bytes(), expected);
}

// 5000 bytes would make four full blocks and a rest of 904. After the second write fails, nothing
// more is offered to the sink, and the error is kept until PcxFinish returns it.
TEST(Writer, FailedWriteIsReportedAndTheRestDropped) {
  FailingSink sink(2);
  pcx::PcxWriter writer(sink);
  for (int i = 0; i < 5000; ++i) writer.PcxPutByte(0);
  EXPECT_EQ(writer.PcxFinish(), pcx::PcxOutcome::kWriteError);
  EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{1024, 1024}));
}

// One byte does not fill a block, so the only write happens inside PcxFinish, which must report
// the failure of its own write.
TEST(Writer, FailingLastWriteIsReported) {
  FailingSink sink(1);
  pcx::PcxWriter writer(sink);
  writer.PcxPutByte(0);
  EXPECT_EQ(writer.PcxFinish(), pcx::PcxOutcome::kWriteError);
}

// A source that gives `good` bytes of zeros and then faults.
class FailingSource final : public pcx::ByteSource {
 public:
  explicit FailingSource(std::size_t good) : good_(good) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) override {
    sizes.push_back(bytes.size());
    // An empty optional stands for a fault. It comes only on the read after the good bytes have
    // run out; the read that takes the last of them still succeeds with a short count.
    if (good_ == 0) return std::nullopt;
    const std::size_t count = std::min(good_, bytes.size());
    std::fill_n(bytes.begin(), count, 0);
    good_ -= count;
    return count;
  }
  std::vector<std::size_t> sizes;

 private:
  std::size_t good_;
};

TEST(Reader, ReadsBlocksOf1024) {
  FailingSource source(5000);
  pcx::PcxReader reader(source);
  for (int i = 0; i < 3000; ++i) reader.PcxGetByte();
  EXPECT_EQ(source.sizes, (std::vector<std::size_t>{1024, 1024, 1024}));
  // The third block was read for its first 952 bytes, and the source still has 1928 to give.
  EXPECT_FALSE(reader.Ended());
}

// The ten zeros are literals and give ten bytes before the second read faults. PcxGetByte then
// returns 0 without a third read, so the source has seen two in all.
TEST(Reader, ReadFaultEndsTheFileAndIsKept) {
  FailingSource source(10);
  pcx::PcxReader reader(source);
  Bytes target(80, 0xEE);
  EXPECT_EQ(reader.PcxDecodeLine(target, 0, 80), 10u);
  EXPECT_TRUE(reader.Failed());
  EXPECT_TRUE(reader.Ended());
  EXPECT_EQ(reader.PcxGetByte(), 0);
  EXPECT_EQ(source.sizes.size(), 2u) << "no read is tried again after a fault";
}

TEST(Reader, StepStraddlingTheBlockBoundaryDecodes) {
  // The count byte is the last of the first block, its value the first of
  // the second; eleven lines of 93 literals lead up to it.
  const Bytes file = Join({Repeat(1023, 1), {197, 200, 2}});
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  Bytes line(93);
  // Each line must take exactly 93 file bytes, as 11 * 93 = 1023 is what puts the count byte on
  // the last place of the block.
  for (int i = 0; i < 11; ++i) ASSERT_EQ(reader.PcxDecodeLine(line, 0, 93), 93u);
  EXPECT_EQ(line, Repeat(93, 1));
  Bytes last(6);
  EXPECT_EQ(reader.PcxDecodeLine(last, 0, 6), 6u);
  EXPECT_EQ(last, Join({Repeat(5, 200), {2}}));
  // All 1026 bytes are used up, yet the file has not ended for the reader: that takes an attempt
  // to read past the last byte.
  EXPECT_FALSE(reader.Ended());
}

}  // namespace
