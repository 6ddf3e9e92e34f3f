#include "generators/png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generators/png/vga_picture.h"
#include "platform/vga.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// What a PNG file holds, read back through libpng as 8-bit RGB.
struct ReadBack {
  bool ok = false;
  int width = 0;
  int height = 0;
  bool has_palette = false;
  std::vector<std::uint8_t> rgb;
};

ReadBack ReadRgb(const fs::path& path) {
  ReadBack back;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return back;
  back.width = static_cast<int>(image.width);
  back.height = static_cast<int>(image.height);
  back.has_palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGB;
  back.rgb.resize(PNG_IMAGE_SIZE(image));
  back.ok = png_image_finish_read(&image, nullptr, back.rgb.data(), 0, nullptr) != 0;
  return back;
}

class PngWriterTest : public ::testing::Test {
 protected:
  PngWriterTest() {
    std::string pattern = (fs::temp_directory_path() / "png-writer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
  }
  ~PngWriterTest() override { fs::remove_all(folder_); }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

// Catches rows stored with the wrong stride or channels in the wrong
// order: every pixel of a 3 x 2 picture differs.
TEST_F(PngWriterTest, RgbPictureReadsBackPixelForPixel) {
  const std::vector<std::uint8_t> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                         10,  20, 30, 40, 50,  60, 70, 80, 90};
  ASSERT_TRUE(png::WritePng(File("rgb.png"), 3, 2, rgb));
  const ReadBack back = ReadRgb(File("rgb.png"));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgb, rgb);
}

// Catches indexes written as colours or a palette cut short: indexes 0b1010
// and 0b0101 show a swap of bits as the wrong colour.
TEST_F(PngWriterTest, PalettePictureKeepsItsPaletteAndIndexes) {
  std::vector<png::Rgb> palette(16);
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<std::uint8_t>(i * 16), 0, 0};
  palette[5] = {0, 0x55, 0xFF};
  palette[10] = {0xFF, 0xAA, 0};
  const std::vector<std::uint8_t> indexes = {10, 5, 0, 15, 5, 10};
  ASSERT_TRUE(png::WritePalettePng(File("palette.png"), 3, 2, palette, indexes));
  const ReadBack back = ReadRgb(File("palette.png"));
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.has_palette);
  std::vector<std::uint8_t> expected;
  for (const std::uint8_t index : indexes) {
    expected.insert(expected.end(),
                    {palette[index].red, palette[index].green, palette[index].blue});
  }
  EXPECT_EQ(back.rgb, expected);
}

// Catches a writer that reports success for what it could not write, or
// leaves a broken file behind.
TEST_F(PngWriterTest, ImpossibleWritesFailAndLeaveNoFile) {
  const std::vector<std::uint8_t> rgb(3 * 2 * 3, 7);
  EXPECT_FALSE(png::WritePng(File("missing/folder.png"), 3, 2, rgb));
  EXPECT_FALSE(png::WritePng(File("short.png"), 3, 3, rgb));
  EXPECT_FALSE(png::WritePng(File("empty.png"), 0, 0, {}));
  const std::vector<png::Rgb> two(2);
  EXPECT_FALSE(png::WritePalettePng(File("index.png"), 2, 1, two, std::vector<std::uint8_t>{0, 2}));
  for (const char* name : {"short.png", "empty.png", "index.png"}) {
    EXPECT_FALSE(fs::exists(File(name))) << name;
  }
}

// Catches a screen picture read from the wrong planes: colour 10 (1010b)
// becomes 5 when two planes are swapped.
TEST_F(PngWriterTest, ScreenPictureShowsVideoMemoryInItsColours) {
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  vga.PlaneData(1)[0] = 0x80;  // pixel (0, 0): planes 1 and 3
  vga.PlaneData(3)[0] = 0x80;
  EXPECT_EQ(png::VgaPixel(vga, 0, 0), 10);
  EXPECT_EQ(png::VgaPixel(vga, 1, 0), 0);
  ASSERT_TRUE(png::WriteScreenPng(File("screen.png"), vga));
  const ReadBack back = ReadRgb(File("screen.png"));
  ASSERT_TRUE(back.ok);
  ASSERT_EQ(back.width, platform::kScreenWidth);
  ASSERT_EQ(back.height, platform::kScreenHeight);
  const png::Rgb shown = png::ShownPalette(vga)[10];
  EXPECT_EQ((std::vector<std::uint8_t>(back.rgb.begin(), back.rgb.begin() + 3)),
            (std::vector<std::uint8_t>{shown.red, shown.green, shown.blue}));
  EXPECT_EQ(shown, (png::Rgb{0x55, 0xFF, 0x55}));  // light green by default
}

}  // namespace
}  // namespace assets_test
