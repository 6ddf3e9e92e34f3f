// Interchange with the programs people share PNGs with: our files read by
// ImageMagick and by Pillow with the same pixels and colours, and a
// 16-colour PNG of ImageMagick's read by us exactly. Skipped where the
// program is missing.
#include <gtest/gtest.h>

#include "pcx/palette.h"
#include "tests/picture_png/png_fixture.h"

namespace png_testing {
namespace {

// A Python that has Pillow: the one on the PATH, or Debian's, which
// python3-pil serves, when the PATH leads to another.
std::string PythonWithPillow() {
  for (const std::string python : {"python3", "/usr/bin/python3"}) {
    if (std::system((python + " -c 'import PIL' >/dev/null 2>&1").c_str()) == 0) return python;
  }
  return {};
}

struct Saved {
  Picture picture;
  pcx::PcxArea area{8, 3, 230, 120};
  pcx::PcxPalette palette = pcx_testing::TestPalette();
  pcx_testing::TempFolder folder;
  std::string path = folder.Path("ours.png");
  Saved() {
    picture.FillBusy();
    pcx_testing::WriteFile(path, SavePng(picture, area, palette));
  }
  int Width() const { return area.x2 - area.x1 + 1; }
  int Height() const { return area.y2 - area.y1 + 1; }
  int Index(int x, int y) const { return picture.Get(area.x1 + x, area.y1 + y); }
};

TEST(PngInterchange, ImageMagickReadsOurPixelsAndColours) {
  if (!pcx_testing::HaveProgram("convert")) GTEST_SKIP() << "no ImageMagick";
  Saved saved;
  int status = 0;
  const Bytes size = CommandOutput("identify -format '%w %h' " + saved.path, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(std::string(size.begin(), size.end()),
            std::to_string(saved.Width()) + " " + std::to_string(saved.Height()));
  const Bytes rgb = CommandOutput("convert " + saved.path + " -depth 8 rgb:-", status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(3 * saved.Width() * saved.Height()));
  for (int y = 0; y < saved.Height(); ++y) {
    for (int x = 0; x < saved.Width(); ++x) {
      const pcx::PcxColour& c = saved.palette[saved.Index(x, y)];
      const std::size_t at = 3 * static_cast<std::size_t>(y * saved.Width() + x);
      ASSERT_EQ(rgb[at], pcx::PcxLevelToByte(c.red)) << x << "," << y;
      ASSERT_EQ(rgb[at + 1], pcx::PcxLevelToByte(c.green)) << x << "," << y;
      ASSERT_EQ(rgb[at + 2], pcx::PcxLevelToByte(c.blue)) << x << "," << y;
    }
  }
}

// Pillow sees an indexed picture whose palette is ours and whose indexes
// are the picture's.
TEST(PngInterchange, PillowReadsOurIndexesAndPalette) {
  const std::string python = PythonWithPillow();
  if (python.empty()) GTEST_SKIP() << "no Pillow";
  Saved saved;
  int status = 0;
  const Bytes out =
      CommandOutput(python +
                        " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                        "sys.stdout.write(im.mode + ' %d %d ' % im.size); sys.stdout.flush(); "
                        "sys.stdout.buffer.write(bytes(im.getpalette()[:48]) + im.tobytes())\" " +
                        saved.path,
                    status);
  ASSERT_EQ(status, 0);
  const std::string head =
      "P " + std::to_string(saved.Width()) + " " + std::to_string(saved.Height()) + " ";
  ASSERT_GE(out.size(), head.size() + 48);
  EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  const Bytes palette(out.begin() + static_cast<std::ptrdiff_t>(head.size()),
                      out.begin() + static_cast<std::ptrdiff_t>(head.size() + 48));
  const auto expected_palette = pcx::PcxPaletteBytes(saved.palette);
  EXPECT_EQ(palette, Bytes(expected_palette.begin(), expected_palette.end()));
  const std::size_t pixels = head.size() + 48;
  ASSERT_EQ(out.size() - pixels, static_cast<std::size_t>(saved.Width() * saved.Height()));
  for (int y = 0; y < saved.Height(); ++y)
    for (int x = 0; x < saved.Width(); ++x)
      ASSERT_EQ(out[pixels + static_cast<std::size_t>(y * saved.Width() + x)], saved.Index(x, y))
          << x << "," << y;
}

// ImageMagick's own 16-colour PNG of its rose: read as indexes of at most
// sixteen colours, each pixel the colour ImageMagick gives it.
TEST(PngInterchange, ASixteenColourPngOfImageMagickIsReadExactly) {
  if (!pcx_testing::HaveProgram("convert")) GTEST_SKIP() << "no ImageMagick";
  pcx_testing::TempFolder folder;
  const std::string path = folder.Path("rose16.png");
  ASSERT_EQ(std::system(("convert rose: -resize 200x130! -colors 16 PNG8:" + path).c_str()), 0);
  int status = 0;
  const Bytes rgb = CommandOutput("convert " + path + " -depth 8 rgb:-", status);
  ASSERT_EQ(status, 0);
  const picture_png::PngRead read = ReadPng(pcx_testing::ReadFile(path));
  ASSERT_EQ(read.outcome, pcx::PcxOutcome::kOk);
  ASSERT_EQ(read.picture.kind, picture_png::PngPixels::kIndexes);
  ASSERT_EQ(read.picture.width, 200);
  ASSERT_EQ(read.picture.height, 130);
  ASSERT_LE(read.picture.colours.size(), 16u);
  ASSERT_EQ(rgb.size(), 3u * 200 * 130);
  for (std::size_t i = 0; i < read.picture.pixels.size(); ++i) {
    const picture_png::PngRgb& c = read.picture.colours[read.picture.pixels[i]];
    ASSERT_EQ((picture_png::PngRgb{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}), c) << i;
  }
}

}  // namespace
}  // namespace png_testing
