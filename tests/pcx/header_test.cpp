// The header as written, and what a whole picture's file looks like.
#include "pcx/header.h"

#include <gtest/gtest.h>

#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;

TEST(Header, WholePictureHeaderIsByteForByteTheGrabbersLayout) {
  pcx::PcxPalette palette{};
  palette[0] = {0, 0, 0};
  palette[1] = {0, 0, 42};
  palette[15] = {63, 63, 63};
  const Bytes bytes = pcx_testing::HeaderBytes(pcx::PcxMakeHeader(640, 480, 80, palette));
  // Words are low byte first: 127, 2 is 2 * 256 + 127 = 639 and 223, 1 is 479, the last column and
  // row rather than the size.
  Bytes expected = {10, 5, 1, 1, 0, 0, 0, 0, 127, 2, 223, 1, 0, 0, 0, 0};
  Bytes colours(48, 0);
  // Colour 1 starts at byte 3, so its third component is byte 5; 42 of 63 becomes 170 of 255.
  colours[5] = 170;
  colours[45] = colours[46] = colours[47] = 255;
  expected.insert(expected.end(), colours.begin(), colours.end());
  expected.insert(expected.end(), {0, 4, 80, 0, 1, 0});
  expected.resize(128, 0);
  EXPECT_EQ(bytes, expected);
}

TEST(Header, ReadBackGivesTheFieldsWritten) {
  const pcx::PcxHeader written = pcx::PcxMakeHeader(96, 40, 12, pcx_testing::TestPalette());
  const Bytes bytes = pcx_testing::HeaderBytes(written);
  pcx::MemorySource source(bytes);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  EXPECT_EQ(read.fault, pcx::PcxHeaderFault::kNone);
  EXPECT_EQ(read.header.Width(), 96);
  EXPECT_EQ(read.header.Height(), 40);
  EXPECT_EQ(read.header.bytes_per_line, 12);
  EXPECT_EQ(pcx::PcxHeaderPalette(read.header), pcx_testing::TestPalette());
}

TEST(WholePicture, BlackScreenIs1920LinesOfFourBytes) {
  const pcx_testing::Picture black;
  const Bytes file = pcx_testing::SaveArea(black, {}, {});
  ASSERT_EQ(file.size(), 128u + 1920u * 4u);
  // A line of 80 zeros is a run of 63 and one of 17: 255, 0 and 192 + 17 = 209, 0. Runs stop at
  // the line's end, or the pattern would not repeat every four bytes.
  for (std::size_t at = 128; at < file.size(); at += 4)
    ASSERT_EQ(Bytes(file.begin() + at, file.begin() + at + 4), (Bytes{255, 0, 209, 0})) << at;
}

TEST(WholePicture, AreaOnTheByteGridTakesItsByteColumns) {
  // (8, 16)-(103, 55): Xmax 95, Ymax 39, 12 bytes a line from byte column 1.
  pcx_testing::Picture picture;
  picture.FillNoise(7);
  const Bytes file = pcx_testing::SaveArea(picture, {8, 16, 103, 55}, {});
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  EXPECT_EQ(read.header.x_max, 95);
  EXPECT_EQ(read.header.y_max, 39);
  EXPECT_EQ(read.header.bytes_per_line, 12);
  pcx::MemorySink expected;
  pcx::PcxWriter writer(expected);
  // This header is the one read from the file itself, so the comparison at the end mainly tests
  // the line data; the size fields are checked against fixed numbers above.
  pcx::PcxWriteHeader(writer, read.header);
  // Rows are the outer loop and planes the inner one, the order of lines in the file. The first
  // line starts at byte 16 * 80 + 1 = 1281 of its plane.
  for (int y = 16; y <= 55; ++y)
    for (int k = 0; k < 4; ++k)
      writer.PcxEncodeLine(picture.ConstPlanes()[k], static_cast<std::size_t>(y) * 80 + 1, 12);
  // The writer hands its bytes on in blocks, so the last, partly filled one reaches the sink only
  // here.
  writer.PcxFinish();
  EXPECT_EQ(file, expected.Bytes());
}

}  // namespace
