// Interchange with netpbm: our files read by pcxtoppm, and 4-plane files of
// ppmtopcx read by us, with the same pixels and palette colours; and our
// files read by ImageMagick.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <random>
#include <string>

#include "pcx/header.h"
#include "pcx/palette.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;
using pcx_testing::Picture;

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Pixels are stored row by row from the top, so in a picture 17 wide At(2, 1) is element 19. At
// checks no bounds, so the tests assert the width and height before they call it.
struct Ppm {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A binary PPM with a maximum of 255; width 0 when it is not one.
Ppm ParsePpm(const Bytes& bytes) {
  std::size_t at = 0;
  // Skips white space and # comments, then reads decimal digits and stops at the first other byte
  // without consuming it. With no digit there it gives 0, so a header without a maximum fails the
  // comparison with 255.
  auto number = [&] {
    while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      else
        ++at;
    }
    int value = 0;
    while (at < bytes.size() && std::isdigit(bytes[at])) value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  Ppm ppm;
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return ppm;
  at = 2;
  const int width = number(), height = number(), maximum = number();
  // Exactly one white-space byte stands between the maximum and the pixels. Skipping more would
  // swallow pixel bytes that happen to be 10 or 32.
  ++at;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (maximum != 255 || bytes.size() - at < count * 3) return ppm;
  // The size is set only after the checks, so a refused file keeps width 0, which none of the
  // tested widths equals.
  ppm.width = width;
  ppm.height = height;
  for (std::size_t i = 0; i < count; ++i, at += 3)
    ppm.pixels.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
  return ppm;
}

// The head ends in the single newline that a PPM reader skips before the first pixel byte.
Bytes MakePpm(const Ppm& ppm) {
  const std::string head =
      "P6\n" + std::to_string(ppm.width) + " " + std::to_string(ppm.height) + "\n255\n";
  Bytes bytes(head.begin(), head.end());
  for (const Rgb& rgb : ppm.pixels) bytes.insert(bytes.end(), {rgb.red, rgb.green, rgb.blue});
  return bytes;
}

// Turns 6-bit levels into bytes the way our files store them, so that comparisons are made in
// bytes: level 21 is compared as 85.
Rgb AsWritten(const pcx::PcxColour& colour) {
  return {pcx::PcxLevelToByte(colour.red), pcx::PcxLevelToByte(colour.green),
          pcx::PcxLevelToByte(colour.blue)};
}

class NetpbmTest : public testing::TestWithParam<int> {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without the tools reports
  // skipped tests, not failed ones.
  void SetUp() override {
    if (!pcx_testing::HaveProgram("pcxtoppm") || !pcx_testing::HaveProgram("ppmtopcx"))
      GTEST_SKIP() << "netpbm is not installed (scripts/setup --tests installs it)";
  }
  // The command goes through the shell, which is what makes the > redirections in the tests work.
  // The result is 0 when the program succeeded; its messages are dropped.
  int Run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }
  pcx_testing::TempFolder folder_;
};

TEST_P(NetpbmTest, PcxtoppmReadsOurFilesWithTheirPixelsAndColours) {
  const int width = GetParam();
  Picture picture;
  picture.FillNoise(static_cast<std::uint32_t>(width));
  const pcx::PcxPalette palette = pcx_testing::TestPalette();
  // Both corners belong to the area, so rows 3 to 23 are the 21 rows expected below.
  const pcx::PcxArea area{8, 3, 8 + width - 1, 3 + 20};
  pcx_testing::WriteFile(folder_.Path("ours.pcx"), pcx_testing::SaveArea(picture, area, palette));
  ASSERT_EQ(Run("pcxtoppm " + folder_.Path("ours.pcx") + " > " + folder_.Path("ours.ppm")), 0);

  const Ppm ppm = ParsePpm(pcx_testing::ReadFile(folder_.Path("ours.ppm")));
  ASSERT_EQ(ppm.width, width);
  ASSERT_EQ(ppm.height, 21);
  for (int y = 0; y < ppm.height; ++y)
    for (int x = 0; x < ppm.width; ++x)
      ASSERT_EQ(ppm.At(x, y), AsWritten(palette[picture.Get(area.x1 + x, area.y1 + y)]))
          << x << "," << y;
}

TEST_P(NetpbmTest, WeReadFourPlaneFilesOfPpmtopcx) {
  const int width = GetParam();
  // Sixteen colours that are 6-bit levels as written, so each reads back
  // exactly as its level.
  pcx::PcxPalette levels{};
  // Red runs from 3 to 63 in steps of 4, so the sixteen colours all differ and no level passes 63.
  // Colour 1 is {7, 58, 63}.
  for (int i = 0; i < 16; ++i)
    levels[i] = {static_cast<std::uint8_t>(i * 4 + 3), static_cast<std::uint8_t>(60 - i * 2),
                 static_cast<std::uint8_t>(i % 2 ? 63 : i)};
  Ppm ppm{width, 13, {}};
  std::mt19937 random(static_cast<std::uint32_t>(width));
  std::vector<int> index;
  // The first sixteen pixels use each colour once, so all sixteen are in the file whatever the
  // random rest holds; even width 17 has 221 pixels.
  for (int i = 0; i < ppm.width * ppm.height; ++i) {
    index.push_back(i < 16 ? i : static_cast<int>(random() % 16));
    ppm.pixels.push_back(AsWritten(levels[index.back()]));
  }
  pcx_testing::WriteFile(folder_.Path("theirs.ppm"), MakePpm(ppm));
  ASSERT_EQ(
      Run("ppmtopcx -planes=4 " + folder_.Path("theirs.ppm") + " > " + folder_.Path("theirs.pcx")),
      0);

  Picture picture;
  const pcx_testing::LoadResult result =
      pcx_testing::Load(pcx_testing::ReadFile(folder_.Path("theirs.pcx")), picture, 0, 0);
  ASSERT_EQ(result.fault, pcx::PcxHeaderFault::kNone);
  ASSERT_EQ(result.outcome, pcx::PcxOutcome::kOk);
  EXPECT_EQ(result.header.Width(), width);
  // Width 17 gives (17 + 7) / 8 = 3, so an odd count is expected to stay odd, with no padding
  // byte.
  EXPECT_EQ(result.header.bytes_per_line, (width + 7) / 8);
  const pcx::PcxPalette palette = pcx::PcxHeaderPalette(result.header);
  // Compared by colour and not by index, so the test holds whatever order ppmtopcx gives the
  // palette.
  for (int y = 0; y < ppm.height; ++y)
    for (int x = 0; x < ppm.width; ++x)
      ASSERT_EQ(palette[picture.Get(x, y)], levels[index[static_cast<std::size_t>(y) * width + x]])
          << x << "," << y;
}

// 100 and 17 pixels need an odd number of bytes per line, 112 and 640 an
// even one; 24 is a multiple of 8 but not of 16.
// ImageMagick, which most image viewers' users have, reads our files with
// the same pixels and colours too.
TEST_P(NetpbmTest, ImageMagickReadsOurFilesWithTheirPixelsAndColours) {
  if (!pcx_testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  const int width = GetParam();
  Picture picture;
  picture.FillNoise(static_cast<std::uint32_t>(width) + 7);
  const pcx::PcxPalette palette = pcx_testing::TestPalette();
  const pcx::PcxArea area{0, 5, width - 1, 5 + 12};
  pcx_testing::WriteFile(folder_.Path("ours.pcx"), pcx_testing::SaveArea(picture, area, palette));
  // ParsePpm takes only a maximum of 255, which -depth 8 asks for.
  ASSERT_EQ(
      Run("convert " + folder_.Path("ours.pcx") + " -depth 8 ppm:" + folder_.Path("magick.ppm")),
      0);
  const Ppm ppm = ParsePpm(pcx_testing::ReadFile(folder_.Path("magick.ppm")));
  ASSERT_EQ(ppm.width, width);
  ASSERT_EQ(ppm.height, 13);
  for (int y = 0; y < ppm.height; ++y)
    for (int x = 0; x < ppm.width; ++x)
      ASSERT_EQ(ppm.At(x, y), AsWritten(palette[picture.Get(area.x1 + x, area.y1 + y)]))
          << x << "," << y;
}

// The suffix keeps to letters and digits, as GoogleTest requires of parameter names: Width17,
// Width24 and so on.
INSTANTIATE_TEST_SUITE_P(Widths, NetpbmTest, testing::Values(17, 24, 100, 112, 640),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

}  // namespace
