// Checks the built iconos.pic against the layout the program reads and
// against the pixel art it was drawn from.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generators/icons/icon_sheet.h"
#include "generators/icons/icon_source.h"
#include "generators/icons/image_record.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

// Reads pixel (x, y) of the image record at `at` the way putimage does,
// written out here on its own so that a fault shared with the encoder shows.
int PixelOf(const std::vector<std::uint8_t>& bytes, std::size_t at, int x, int y) {
  const int width = Word(bytes, at) + 1;
  const int row_bytes = (width + 7) / 8;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const std::uint8_t byte = bytes[at + 4 + (y * 4 + plane) * row_bytes + x / 8];
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

struct SheetPart {
  const char* name;
  std::size_t offset;
  int count;
  std::size_t record_size;
  int width;
  int height;
};

constexpr SheetPart kParts[] = {
    {"tool icons", 0, 19, 470, 29, 29},
    {"option icons", 8930, 66, 234, 19, 19},
    {"arrow icons", 24374, 8, 78, 9, 9},
    {"name plate", 24998, 1, 5906, 196, 59},
};

using assets::Section;

std::size_t RecordAt(Section section, int number) {
  const SheetPart& part = kParts[static_cast<int>(section)];
  return part.offset + static_cast<std::size_t>(number - 1) * part.record_size;
}

class IconSheetFile : public ::testing::Test {
 protected:
  void SetUp() override { bytes_ = ReadBytes(ICONOS_PIC_PATH); }
  std::vector<std::uint8_t> bytes_;
};

// A sheet one byte short stops the program at start-up.
TEST_F(IconSheetFile, IsExactlyAsLongAsTheProgramReads) {
  EXPECT_EQ(bytes_.size(), 30904u);
}

// A wrong record size or header shifts every later picture.
TEST_F(IconSheetFile, EveryRecordHasItsSizeHeaderAndClosingZeros) {
  ASSERT_EQ(bytes_.size(), 30904u);
  for (const SheetPart& part : kParts) {
    EXPECT_EQ(assets::ImageRecordSize(part.width, part.height), part.record_size) << part.name;
    for (int n = 0; n < part.count; ++n) {
      const std::size_t at = part.offset + n * part.record_size;
      SCOPED_TRACE(std::string(part.name) + " " + std::to_string(n + 1));
      EXPECT_EQ(Word(bytes_, at), part.width - 1);
      EXPECT_EQ(Word(bytes_, at + 2), part.height - 1);
      EXPECT_EQ(bytes_[at + part.record_size - 2], 0);
      EXPECT_EQ(bytes_[at + part.record_size - 1], 0);
    }
  }
}

// Swapped planes, a mirrored bit order or icons out of their numbers show
// here as the first pixel that differs from the source.
TEST_F(IconSheetFile, IconsDecodeToThePixelsOfTheirSources) {
  ASSERT_EQ(bytes_.size(), 30904u);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ICON_SOURCES_DIR)) {
    const std::string path = entry.path().string();
    if (entry.path().filename() == "name_plate.txt") continue;
    assets::Result<assets::IconSource> source = assets::ParseIconSource(path, ReadText(path));
    ASSERT_TRUE(source.ok()) << source.error();
    for (const assets::Icon& icon : source.value().icons) {
      const std::size_t at = RecordAt(source.value().section, icon.number);
      for (int y = 0; y < icon.picture.height; ++y) {
        for (int x = 0; x < icon.picture.width; ++x) {
          ASSERT_EQ(PixelOf(bytes_, at, x, y), icon.picture.At(x, y))
              << path << " icon " << icon.number << " pixel (" << x << ", " << y << ")";
        }
      }
      ++compared;
    }
  }
  EXPECT_EQ(compared, 19 + 66 + 8);
}

// The magnifier's arrows are placed clockwise from up; an arrow drawn the
// wrong way round moves the magnifier against the user.
TEST_F(IconSheetFile, ArrowsPointClockwiseFromUp) {
  ASSERT_EQ(bytes_.size(), 30904u);
  struct Tip {
    int x, y;
  };
  constexpr Tip kTips[8] = {{4, 0}, {8, 0}, {8, 4}, {8, 8}, {4, 8}, {0, 8}, {0, 4}, {0, 0}};
  for (int i = 0; i < 8; ++i) {
    const std::size_t at = RecordAt(Section::Arrows, i + 1);
    SCOPED_TRACE("arrow " + std::to_string(i + 1));
    EXPECT_NE(PixelOf(bytes_, at, kTips[i].x, kTips[i].y), 15) << "the tip is not drawn";
    // Beside the tip of a straight arrow, and all around a slanted one, the
    // corners stay blank.
    const std::vector<int> blank = i % 2 == 0
                                       ? std::vector<int>{(i + 1) % 8, (i + 7) % 8}
                                       : std::vector<int>{(i + 2) % 8, (i + 4) % 8, (i + 6) % 8};
    for (int k : blank) {
      EXPECT_EQ(PixelOf(bytes_, at, kTips[k].x, kTips[k].y), 15)
          << "corner (" << kTips[k].x << ", " << kTips[k].y << ") is drawn";
    }
  }
}

// The options dialog draws and erases its cyan mark over the last row of
// each icon; a drawn pixel there would be wiped the first time.
TEST_F(IconSheetFile, OptionIconsKeepTheirLastRowForTheMark) {
  ASSERT_EQ(bytes_.size(), 30904u);
  for (int n = 1; n <= 66; ++n) {
    for (int x = 0; x < 19; ++x) {
      ASSERT_EQ(PixelOf(bytes_, RecordAt(Section::Options, n), x, 18), 15)
          << "option icon " << n << " column " << x;
    }
  }
}

// The plate is a picture of many colours, not a blank or a leftover block.
TEST_F(IconSheetFile, NamePlateUsesManyColours) {
  ASSERT_EQ(bytes_.size(), 30904u);
  bool seen[16] = {};
  for (int y = 0; y < 59; ++y) {
    for (int x = 0; x < 196; ++x) seen[PixelOf(bytes_, kParts[3].offset, x, y)] = true;
  }
  int colours = 0;
  for (bool s : seen) colours += s ? 1 : 0;
  EXPECT_EQ(colours, 16);
}

}  // namespace
