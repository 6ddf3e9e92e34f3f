// One table of broken and hostile PNG files: each is refused as a wrong
// format, through libpng's error path, and reads nothing past its data;
// and the kinds of PNG that are not broken are read.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "tests/picture_png/png_fixture.h"

namespace png_testing {
namespace {

// A small picture of ours: 16 x 8, sixteen colours.
Bytes Small() {
  Picture picture;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.Put(x, y, (x + y) % 16);
  return SavePng(picture, pcx::PcxArea{0, 0, 15, 7}, pcx_testing::TestPalette());
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

Bytes Flipped(Bytes file, std::size_t at) {
  file[at] ^= 0x01;
  return file;
}

// The chunks of Small() with one replaced or put before IDAT.
Bytes WithChunks(const std::vector<Bytes>& replace_ihdr_by, const std::vector<Bytes>& before_idat) {
  std::vector<Bytes> chunks = ChunksOf(Small());
  std::vector<Bytes> out;
  for (const Bytes& chunk : chunks) {
    const std::string type(chunk.begin() + 4, chunk.begin() + 8);
    if (type == "IHDR" && !replace_ihdr_by.empty()) {
      out.insert(out.end(), replace_ihdr_by.begin(), replace_ihdr_by.end());
      continue;
    }
    if (type == "IDAT") out.insert(out.end(), before_idat.begin(), before_idat.end());
    out.push_back(chunk);
  }
  return PngOf(out);
}

// A chunk header claiming more bytes than any chunk may hold, and nothing
// after it.
Bytes HugeChunk() {
  Bytes file = WithChunks({}, {});
  const Bytes ihdr_end(file.begin(), file.begin() + 8 + 25);
  Bytes out = ihdr_end;
  const Bytes huge = {0x7F, 0xFF, 0xFF, 0xFF, 'h', 'u', 'G', 'e'};
  out.insert(out.end(), huge.begin(), huge.end());
  out.insert(out.end(), 64, 0x55);
  return out;
}

// A grey picture of the size given, its data compressed properly.
Bytes Grey(std::uint32_t width, std::uint32_t height) {
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), width, 0x80);
  }
  Bytes packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf size = static_cast<uLongf>(packed.size());
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  return PngOf({Ihdr(width, height, 8, 0), Chunk("IDAT", packed), Chunk("IEND", {})});
}

// A palette of two colours whose pixels name colour 5.
Bytes IndexWithNoColour() {
  const Bytes raw = {0, 0x55};  // one row, a filter byte, two pixels of 4 bits
  Bytes packed(64);
  uLongf size = static_cast<uLongf>(packed.size());
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  return PngOf({Ihdr(2, 1, 4, 3), Chunk("PLTE", {0, 0, 0, 255, 255, 255}), Chunk("IDAT", packed),
                Chunk("IEND", {})});
}

struct HostileCase {
  const char* what;
  Bytes file;
};

TEST(HostilePng, EachIsRefusedAsAWrongFormat) {
  const Bytes small = Small();
  const std::size_t idat = 8 + 25 + (12 + 48);  // after IHDR and PLTE
  const HostileCase cases[] = {
      {"nothing", {}},
      {"the signature only", Cut(small, 8)},
      {"cut in IHDR", Cut(small, 20)},
      {"cut in the image data", Cut(small, idat + 14)},
      {"no IEND", Cut(small, small.size() - 12)},
      {"not a PNG", Flipped(small, 1)},
      {"bad CRC of IHDR", Flipped(small, 8 + 21)},
      {"bad CRC of IDAT", Flipped(small, small.size() - 12 - 1)},
      {"641 x 480", WithChunks({Ihdr(641, 480, 4, 3)}, {})},
      {"640 x 481", WithChunks({Ihdr(640, 481, 4, 3)}, {})},
      {"100000 x 1", Grey(100000, 1)},
      {"zero width", WithChunks({Ihdr(0, 8, 4, 3)}, {})},
      {"zero height", WithChunks({Ihdr(16, 0, 4, 3)}, {})},
      {"a chunk of 2 GB, cut short", HugeChunk()},
      {"an unknown critical chunk", WithChunks({}, {Chunk("CRIT", {1, 2, 3})})},
      {"a bad bit depth", WithChunks({Ihdr(16, 8, 3, 3)}, {})},
      {"a palette index without a colour", IndexWithNoColour()},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadPng(c.file).outcome, pcx::PcxOutcome::kFormatWrong);
  }
}

// The reader takes exactly the file: it never asks its source for more
// once IEND is read, and a source's fault is a read error, not a format.
class CountingSource final : public pcx::ByteSource {
 public:
  CountingSource(const Bytes& bytes, std::size_t fault_at) : bytes_(bytes), fault_at_(fault_at) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> out) override {
    if (position_ >= fault_at_) return std::nullopt;
    const std::size_t count = std::min(out.size(), bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
    position_ += count;
    return count;
  }
  std::size_t position() const { return position_; }

 private:
  const Bytes& bytes_;
  std::size_t fault_at_;
  std::size_t position_ = 0;
};

TEST(HostilePng, ReadsToIendAndNoFurtherAndReportsReadFaults) {
  Bytes file = Small();
  const std::size_t size = file.size();
  file.insert(file.end(), 100, 0xEE);  // what follows the file is never read
  CountingSource whole(file, file.size() + 1);
  EXPECT_EQ(picture_png::PngReadPicture(whole).outcome, pcx::PcxOutcome::kOk);
  EXPECT_EQ(whole.position(), size);
  for (const std::size_t at : {std::size_t{0}, std::size_t{40}, size - 5}) {
    SCOPED_TRACE(at);
    CountingSource faulty(file, at);
    EXPECT_EQ(picture_png::PngReadPicture(faulty).outcome, pcx::PcxOutcome::kReadError);
  }
}

// Chunks the picture does not need are skipped however large they are, and
// the other kinds of PNG are read: grey and truecolour as colours, a
// palette of more than sixteen as colours, interlaced as not.
TEST(HostilePng, WhatIsNotBrokenIsRead) {
  Bytes big_text(300 * 1024, 'x');
  const Bytes with_text =
      WithChunks({}, {Chunk("tEXt", big_text), Chunk("zTXt", {'k', 0, 0, 1, 2})});
  const picture_png::PngRead text = ReadPng(with_text);
  EXPECT_EQ(text.outcome, pcx::PcxOutcome::kOk);
  EXPECT_EQ(text.picture.pixels, ReadPng(Small()).picture.pixels);

  struct KindCase {
    const char* what;
    LibpngImage image;
    picture_png::PngPixels kind;
  };
  auto samples = [](int count, int step) {
    Bytes s;
    for (int i = 0; i < count; ++i) s.push_back(static_cast<std::uint8_t>(i * step));
    return s;
  };
  std::vector<Bytes> palette17;
  for (int i = 0; i < 17; ++i) palette17.push_back({static_cast<std::uint8_t>(i * 15), 0, 0});
  std::vector<Bytes> palette3 = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
  const KindCase kinds[] = {
      {"grey 8",
       {4, 2, PNG_COLOR_TYPE_GRAY, 8, false, {}, samples(8, 30)},
       picture_png::PngPixels::kColours},
      {"grey 1",
       {4, 2, PNG_COLOR_TYPE_GRAY, 1, false, {}, {0, 1, 1, 0, 1, 0, 0, 1}},
       picture_png::PngPixels::kColours},
      {"grey and alpha 16",
       {4, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {}, samples(16, 15)},
       picture_png::PngPixels::kColours},
      {"truecolour 16",
       {4, 2, PNG_COLOR_TYPE_RGB, 16, false, {}, samples(24, 10)},
       picture_png::PngPixels::kColours},
      {"truecolour and alpha",
       {4, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, samples(32, 7)},
       picture_png::PngPixels::kColours},
      {"a palette of 17",
       {4, 2, PNG_COLOR_TYPE_PALETTE, 8, false, palette17, samples(8, 2)},
       picture_png::PngPixels::kColours},
      {"a palette of 3, 2 bits",
       {4, 2, PNG_COLOR_TYPE_PALETTE, 2, false, palette3, {0, 1, 2, 1, 2, 1, 0, 0}},
       picture_png::PngPixels::kIndexes},
      {"interlaced palette",
       {37, 23, PNG_COLOR_TYPE_PALETTE, 4, true, palette3, Bytes(37 * 23, 2)},
       picture_png::PngPixels::kIndexes},
  };
  for (const KindCase& c : kinds) {
    SCOPED_TRACE(c.what);
    const Bytes file = WriteWithLibpng(c.image);
    ASSERT_FALSE(file.empty());
    const picture_png::PngRead read = ReadPng(file);
    ASSERT_EQ(read.outcome, pcx::PcxOutcome::kOk);
    EXPECT_EQ(read.picture.kind, c.kind);
    EXPECT_EQ(read.picture.width, c.image.width);
    EXPECT_EQ(read.picture.height, c.image.height);
    const std::size_t channels = c.kind == picture_png::PngPixels::kIndexes ? 1 : 3;
    ASSERT_EQ(read.picture.pixels.size(), channels * c.image.width * c.image.height);
    if (c.kind == picture_png::PngPixels::kIndexes) {
      EXPECT_EQ(read.picture.pixels, c.image.samples);
    }
  }
  // Grey samples become equal red, green and blue; 16 bits come back as 8.
  const picture_png::PngRead grey =
      ReadPng(WriteWithLibpng({2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {}, {7, 200}}));
  EXPECT_EQ(grey.picture.pixels, (Bytes{7, 7, 7, 200, 200, 200}));
  // Interlaced truecolour gives the same pixels as plain.
  LibpngImage colour{33, 17, PNG_COLOR_TYPE_RGB, 8, false, {}, samples(33 * 17 * 3, 7)};
  const Bytes plain = ReadPng(WriteWithLibpng(colour)).picture.pixels;
  colour.interlaced = true;
  EXPECT_EQ(ReadPng(WriteWithLibpng(colour)).picture.pixels, plain);
  EXPECT_EQ(plain, colour.samples);
}

}  // namespace
}  // namespace png_testing
