// A print to a PDF or a PNG file through the real print button: the file
// holds the page the print's ESC/P stream puts on paper, on an A4 sheet,
// in every layout and polarity, and each print is a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/planar.h"
#include "platform/printer/new_file.h"
#include "platform/printer/page_file.h"
#include "platform/printer/page_printer.h"
#include "platform/printer/paper_sheet.h"
#include "print/page_render.h"
#include "print/pixel_dot.h"
#include "tests/print/print_run.h"
#include "tests/printer/page_reading.h"
#include "tests/support/temp_folder.h"

namespace print_testing {
namespace {

using platform::PageFormat;
using platform::PageImage;

// A small picture: bars of four grey levels on the canvas, and a white
// pixel in the last picture row, below the canvas window.
void DrawPicture(PrintRun& run) {
  constexpr int kColours[] = {15, 7, 14, 9};
  for (int k = 0; k < 4; ++k) {
    for (int y = 100; y < 140; ++y) {
      for (int x = 100 + 16 * k; x < 116 + 16 * k; ++x) {
        platform::SetPlanarPixel(platform::PlanesOf(run.machine().vga), x, y, kColours[k]);
      }
    }
  }
  platform::SetPlanarPixel(platform::PlanesOf(run.app().state.planes->plane), 3, 479, 15);
}

// The print the recording printer gets for the same picture and options.
std::vector<std::uint8_t> RecordedPrint(int scale, int polarity) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  DrawPicture(run);
  run.app().state.options.print_scale = static_cast<print::Int16>(scale);
  run.app().state.options.print_polarity = static_cast<print::Int16>(polarity);
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  return run.recording().Bytes();
}

std::optional<PageImage> ReadBack(const std::string& path, PageFormat format,
                                  const PageImage& expected) {
  if (format == PageFormat::kPng) return page_reading::ReadPng(path);
  return page_reading::RasterisedPdf(path, expected.width, expected.height);
}

struct FileCase {
  const char* name;
  PageFormat format;
  int scale;
  int polarity;
};
const FileCase kFileCases[] = {
    {"PdfLargeUpright", PageFormat::kPdf, 0, 0}, {"PdfLargeTurned", PageFormat::kPdf, 1, 1},
    {"PdfSmallUpright", PageFormat::kPdf, 2, 0}, {"PdfSmallTurned", PageFormat::kPdf, 3, 1},
    {"PngLargeUpright", PageFormat::kPng, 0, 1}, {"PngLargeTurned", PageFormat::kPng, 1, 0},
    {"PngSmallUpright", PageFormat::kPng, 2, 1}, {"PngSmallTurned", PageFormat::kPng, 3, 0},
};

class PageFiles : public testing::TestWithParam<FileCase> {};

TEST_P(PageFiles, TheFileHoldsThePageTheStreamPrintsAndEachPrintIsANewFile) {
  const FileCase& c = GetParam();
  if (c.format == PageFormat::kPdf && !page_reading::CanRasterisePdf()) {
    GTEST_SKIP() << "pdftoppm not installed";
  }
  const print::EscpPageRenderer renderer;
  const testing_support::TempFolder out;
  const std::string path =
      (out.path() / (c.format == PageFormat::kPdf ? "out.pdf" : "out.png")).string();
  auto file = std::make_unique<platform::PageFile>(path, c.format);
  const platform::PageFile& kept = *file;
  platform::PagePrinter printer(renderer, std::move(file));

  PrintRun run(&printer);
  run.Start(Script().Move(300, 200));
  DrawPicture(run);
  run.app().state.options.print_scale = static_cast<print::Int16>(c.scale);
  run.app().state.options.print_polarity = static_cast<print::Int16>(c.polarity);
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  ASSERT_EQ(kept.LastName(), path);

  const std::vector<std::uint8_t> stream = RecordedPrint(c.scale, c.polarity);
  const PageImage expected = platform::OnSheet(renderer.Render(stream), platform::kPaperA4);
  const std::optional<PageImage> read = ReadBack(path, c.format, expected);
  ASSERT_TRUE(read.has_value()) << "the page could not be read back";
  EXPECT_EQ(page_reading::Difference(*read, expected), std::nullopt);

  // The next print takes the next name and leaves the first as it was.
  const auto size = std::filesystem::file_size(path);
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  const std::string second = platform::NumberedName(path, 2);
  EXPECT_EQ(kept.LastName(), second);
  EXPECT_EQ(std::filesystem::file_size(path), size);
  EXPECT_TRUE(std::filesystem::exists(second));
}

INSTANTIATE_TEST_SUITE_P(Print, PageFiles, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The PDF is named after the picture, in UTF-8.
TEST(PageFiles, ThePdfIsTitledWithThePictureName) {
  const print::EscpPageRenderer renderer;
  const testing_support::TempFolder out;
  const std::string path = (out.path() / "out.pdf").string();
  platform::PagePrinter printer(renderer,
                                std::make_unique<platform::PageFile>(path, PageFormat::kPdf));
  PrintRun run(&printer);
  run.Start(Script().Move(300, 200));
  run.app().state.picture_name = "NI\xA5O.PCX";  // NIÑO.PCX
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  std::ifstream file(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(pdf.find("/Title <FEFF004E004900D1004F002E005000430058>"), std::string::npos);
}

}  // namespace
}  // namespace print_testing
