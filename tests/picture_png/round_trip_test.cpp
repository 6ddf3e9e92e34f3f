// Our PNG files read back by our reader: every area keeps its pixels and
// the sixteen colours; and the indexes put back into planes land where they
// belong and nowhere else.
#include <gtest/gtest.h>

#include "pcx/palette.h"
#include "picture_png/png_planes.h"
#include "picture_png/png_writer.h"
#include "tests/picture_png/png_fixture.h"

namespace png_testing {
namespace {

struct AreaCase {
  const char* what;
  pcx::PcxArea area;
};

// Widths odd and even, left edges on and off the byte grid (the packed row
// is built two ways), the right and bottom edges, a single pixel.
const AreaCase kAreas[] = {
    {"the whole picture", {0, 0, 639, 479}},
    {"on the byte grid, odd width", {8, 16, 102, 55}},
    {"off the grid, odd width", {3, 1, 99, 40}},
    {"off the grid, to the right edge", {629, 470, 639, 479}},
    {"one pixel", {637, 0, 637, 0}},
    {"seven pixels from the grid", {16, 5, 22, 5}},
};

TEST(PngRoundTrip, EveryAreaKeepsItsPixelsAndColours) {
  const pcx::PcxPalette palette = pcx_testing::TestPalette();
  for (const bool noise : {false, true}) {
    Picture picture;
    if (noise) {
      picture.FillNoise(11);
    } else {
      picture.FillBusy();
    }
    for (const AreaCase& c : kAreas) {
      SCOPED_TRACE(std::string(c.what) + (noise ? ", noise" : ", busy"));
      const Bytes file = SavePng(picture, c.area, palette);
      ASSERT_FALSE(file.empty());
      const picture_png::PngRead read = ReadPng(file);
      ASSERT_EQ(read.outcome, pcx::PcxOutcome::kOk);
      const picture_png::PngPicture& png = read.picture;
      const int width = c.area.x2 - c.area.x1 + 1, height = c.area.y2 - c.area.y1 + 1;
      ASSERT_EQ(png.width, width);
      ASSERT_EQ(png.height, height);
      ASSERT_EQ(png.kind, picture_png::PngPixels::kIndexes);
      ASSERT_EQ(png.colours.size(), 16u);
      for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(png.colours[i].red, pcx::PcxLevelToByte(palette[i].red)) << i;
        EXPECT_EQ(png.colours[i].green, pcx::PcxLevelToByte(palette[i].green)) << i;
        EXPECT_EQ(png.colours[i].blue, pcx::PcxLevelToByte(palette[i].blue)) << i;
      }
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(png.pixels[static_cast<std::size_t>(y * width + x)],
                    picture.Get(c.area.x1 + x, c.area.y1 + y))
              << x << "," << y;
        }
      }
    }
  }
}

// Indexes put at a place change exactly their rectangle, clipped at the
// picture's edges, and never write past a plane.
TEST(PngPutIndexes, ChangesOnlyItsRectangleClippedToThePicture) {
  struct PlaceCase {
    const char* what;
    int width, height, x1, y1;
  };
  const PlaceCase cases[] = {
      {"on the grid", 100, 50, 96, 40},
      {"off the grid", 13, 7, 5, 3},
      {"past the right and bottom edges", 40, 20, 616, 470},
      {"the whole picture", 640, 480, 0, 0},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture(0xA5);
    const Picture before(0xA5);
    Bytes indexes(static_cast<std::size_t>(c.width * c.height));
    for (std::size_t i = 0; i < indexes.size(); ++i)
      indexes[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 16);
    picture_png::PngPutIndexes(indexes, c.width, c.height, picture.Planes(), c.x1, c.y1);
    ASSERT_TRUE(picture.GuardsIntact());
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= c.x1 && x < c.x1 + c.width && y >= c.y1 && y < c.y1 + c.height;
        const int expected =
            inside ? indexes[static_cast<std::size_t>((y - c.y1) * c.width + x - c.x1)]
                   : before.Get(x, y);
        ASSERT_EQ(picture.Get(x, y), expected) << x << "," << y;
      }
    }
  }
}

// A sink that fails after some bytes: the writer says so.
class FailingSink final : public pcx::ByteSink {
 public:
  explicit FailingSink(std::size_t room) : room_(room) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (bytes.size() > room_) return false;
    room_ -= bytes.size();
    return true;
  }

 private:
  std::size_t room_;
};

TEST(PngSavePlanes, AWriteFaultAnywhereIsAWriteError) {
  Picture picture;
  picture.FillBusy();
  for (const std::size_t room : {0, 8, 30, 2000}) {
    SCOPED_TRACE(room);
    FailingSink sink(room);
    EXPECT_EQ(picture_png::PngSavePlanes(sink, picture.ConstPlanes(), pcx::PcxArea{},
                                         pcx_testing::TestPalette()),
              pcx::PcxOutcome::kWriteError);
  }
}

}  // namespace
}  // namespace png_testing
