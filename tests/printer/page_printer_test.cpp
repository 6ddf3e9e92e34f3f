// The page printers: the page of a print as a PDF or PNG file, on its
// sheet of paper, named without replacing anything, and the printer that
// gathers a print's bytes into one page.
#include "platform/printer/page_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer/host_printer.h"
#include "platform/printer/new_file.h"
#include "platform/printer/page_file.h"
#include "platform/printer/page_pdf.h"
#include "platform/printer/page_png.h"
#include "platform/printer/paper_sheet.h"
#include "platform/printer/printer_choice.h"
#include "platform/printer/printer_status.h"
#include "tests/printer/page_reading.h"

namespace {

namespace fs = std::filesystem;
using platform::PageImage;
using Bytes = std::vector<std::uint8_t>;

// A scratch directory for one test. The destructor removes it with everything in it, so a test
// that leaves early through an ASSERT or a skip cleans up too.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char name[] = "/tmp/page_printer_XXXXXX";
    path_ = mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the raw bytes, with no whitespace skipped. A file that cannot be opened comes back as
// empty, so a missing file fails a comparison with expected bytes.
Bytes FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A page whose every row and column differs from its neighbours, and whose
// width is no multiple of 8, so a bit packed into the wrong byte, a row
// started in the wrong place or an image turned shows.
PageImage Pattern(int width, int height) {
  PageImage page;
  page.width = width;
  page.height = height;
  page.ink.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Row 0 begins 1 0 0 1 0 and row 1 begins 0 1 0 0 1: for x = 3, y = 0 the sum is 21,
      // remainder 1, so ink; for x = 3, y = 1 it is 27, remainder 2, so paper.
      page.ink[static_cast<std::size_t>(y) * width + x] = (x * 7 + y * 3 + x * y) % 5 < 2 ? 1 : 0;
    }
  }
  return page;
}

// The renderer's stand-in: a page of one row whose width is the number of
// bytes, ink where a byte is odd.
class ByteRowRenderer final : public platform::PageRenderer {
 public:
  PageImage Render(std::span<const std::uint8_t> stream) const override {
    PageImage page;
    page.width = static_cast<int>(stream.size());
    page.height = 1;
    // Keeps the order of the bytes, so the bytes 1, 2, 3 give the ink 1 0 1 and a test can tell
    // from the page which bytes reached the renderer.
    for (const std::uint8_t byte : stream) page.ink.push_back(byte & 1);
    return page;
  }
};

// Records what is delivered in a list the test owns. The printer takes ownership of this object,
// so the list is held by reference to stay readable from outside, and it must outlive the printer.
class KeptPages final : public platform::PageOutput {
 public:
  explicit KeptPages(std::vector<std::pair<PageImage, std::string>>& pages) : pages_(pages) {}
  std::uint8_t Status() override { return platform::kPrinterReady; }
  bool Deliver(const PageImage& page, std::string_view title) override {
    pages_.emplace_back(page, std::string(title));
    return true;
  }

 private:
  std::vector<std::pair<PageImage, std::string>>& pages_;
};

TEST(PagePdf, ApdfReaderRasterisesExactlyThePageAtItsResolution) {
  if (!page_reading::CanRasterisePdf()) GTEST_SKIP() << "pdftoppm not installed";
  Folder folder;
  // 37 leaves a part-filled last byte in each row when packed a bit a pixel, 40 fills its bytes
  // exactly, and 1984 x 2806 is a whole A4 sheet at 240 pixels per inch.
  for (const auto& [width, height] :
       {std::pair{37, 29}, std::pair{40, 30}, std::pair{1984, 2806}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const PageImage page = Pattern(width, height);
    const Bytes pdf = platform::PagePdf(page, "SIN.NOMBRE");
    const std::string path = folder / "page.pdf";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    const auto read = page_reading::RasterisedPdf(path, width, height);
    ASSERT_TRUE(read.has_value());
    // Difference gives no value when the pages agree; otherwise the failure message carries the
    // first wrong pixel.
    EXPECT_EQ(page_reading::Difference(*read, page), std::nullopt);
  }
}

TEST(PagePdf, TheSheetOfA4IsAPageOfA4InWholePointsAndNamedByItsTitle) {
  const PageImage sheet = platform::OnSheet(Pattern(10, 10), platform::kPaperA4);
  // The two escapes are the UTF-8 bytes of one letter. A hex escape runs on over any hex digits
  // that follow, so the full stop after it is what ends the second one.
  const Bytes pdf = platform::PagePdf(sheet, "CASA\xC3\xB1.PCX");
  const std::string text(pdf.begin(), pdf.end());
  // At 240 pixels per inch the sheet of 1984 x 2806 pixels is 595.2 x 841.8 points, which round to
  // 595 x 842.
  EXPECT_NE(text.find("/MediaBox [0 0 595 842]"), std::string::npos);
  // "CASAñ.PCX" in UTF-16.
  EXPECT_NE(text.find("/Title <FEFF00430041005300410"
                      "0F1002E005000430058>"),
            std::string::npos);
  // The end mark is six characters long, so its last occurrence must start six before the end:
  // nothing may follow it.
  EXPECT_EQ(text.rfind("%%EOF\n"), text.size() - 6);
}

TEST(PagePng, LibpngReadsBackEveryPixelAndTheResolution) {
  Folder folder;
  const PageImage page = Pattern(37, 29);
  // No value here means the build cannot write PNG files, which skips the test and does not fail
  // it.
  const auto png = platform::PagePng(page);
  if (!png) GTEST_SKIP() << "built without libpng";
  const std::string path = folder / "page.png";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  const auto read = page_reading::ReadPng(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(page_reading::Difference(*read, page), std::nullopt);
  // Difference compares only size and ink, so the resolution needs its own check.
  EXPECT_EQ(read->pixels_per_inch, 240);
}

// Where the print goes on its sheet, and how large the sheet is.
struct SheetCase {
  const char* name;
  int print_width;
  int print_height;
  platform::PaperSize paper;
  int sheet_width;
  int sheet_height;
};
// Paper sizes are in hundredths of a millimetre and the others in pixels at 240 per inch: Letter's
// 21590 is 8.5 inches, so 2040 pixels. The sheet is turned only when the print then fits: 2297 x
// 1735 fits in 2806 x 1984, but 2297 x 2200 is too tall for that, so the sheet stays upright and
// is widened to 2297.
const SheetCase kSheetCases[] = {
    {"SmallOnA4", 1379, 862, platform::kPaperA4, 1984, 2806},
    {"TallOnA4", 1000, 2806, platform::kPaperA4, 1984, 2806},
    {"OnLetter", 1379, 862, {21590, 27940}, 2040, 2640},
    // The large upright layout with its margins: A4 turned.
    {"WideOnA4Turned", 2297, 1735, platform::kPaperA4, 2806, 1984},
    // Wider than A4 turned or taller than it: the sheet holds the print.
    {"WiderThanA4Turned", 2900, 1000, platform::kPaperA4, 2900, 2806},
    {"WideAndTall", 2297, 2200, platform::kPaperA4, 2297, 2806},
};

class Sheets : public testing::TestWithParam<SheetCase> {};

TEST_P(Sheets, ThePrintKeepsTheTopLeftAndTheRestIsBlank) {
  const SheetCase& c = GetParam();
  const PageImage print = Pattern(c.print_width, c.print_height);
  const PageImage sheet = platform::OnSheet(print, c.paper);
  ASSERT_EQ(sheet.width, c.sheet_width);
  ASSERT_EQ(sheet.height, c.sheet_height);
  // Walks the whole sheet and not just the print, so stray ink in the margin fails as well. The
  // size checks above must stop the test on failure, or this loop could run over a sheet of the
  // wrong size.
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      // The bounds are tested first, so the print is never asked for a pixel outside itself.
      const int expected = x < print.width && y < print.height ? print.Ink(x, y) : 0;
      ASSERT_EQ(sheet.Ink(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new case needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Papers, Sheets, testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewFile, NumberedNamesGoBeforeTheExtensionOfTheFileItself) {
  // Only the last dot of the last path component starts an extension: the dot in the folder a.b
  // does not count, nor does one that begins the name, and out.tar.pdf is numbered before .pdf.
  const std::pair<std::string, std::string> kCases[] = {
      {"out.pdf", "out-3.pdf"},           {"/tmp/a.b/out.png", "/tmp/a.b/out-3.png"},
      {"/tmp/a.b/out", "/tmp/a.b/out-3"}, {".pdf", ".pdf-3"},
      {"out.tar.pdf", "out.tar-3.pdf"},
  };
  for (const auto& [path, third] : kCases) {
    // The first name tried is the path itself; numbers show from 2 on.
    EXPECT_EQ(platform::NumberedName(path, 1), path);
    EXPECT_EQ(platform::NumberedName(path, 3), third);
  }
}

TEST(NewFile, ATakenNameIsNeverReplacedNorFollowed) {
  Folder folder;
  const std::string path = folder / "out.pdf";
  // A dangling link under the name: following it would make the file
  // somewhere else.
  ASSERT_EQ(symlink((folder / "elsewhere").c_str(), path.c_str()), 0);
  const Bytes first = {1, 2, 3};
  const Bytes second = {4, 5};
  // The link makes out.pdf taken although its target does not exist, so the first free name is
  // out-2.pdf. The next write finds that one taken too and moves on to out-3.pdf.
  EXPECT_EQ(platform::WriteNewFile(path, first), folder / "out-2.pdf");
  EXPECT_EQ(platform::WriteNewFile(path, second), folder / "out-3.pdf");
  EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(FileBytes(folder / "out-2.pdf"), first);
  EXPECT_EQ(FileBytes(folder / "out-3.pdf"), second);
  // A missing folder is a failure that no other number can cure, so the call must return without a
  // name.
  EXPECT_EQ(platform::WriteNewFile(folder / "missing/out.pdf", first), std::nullopt);
}

TEST(PagePrinter, OnePrintIsOnePageOfAllItsBytesWithItsTitle) {
  const ByteRowRenderer renderer;
  std::vector<std::pair<PageImage, std::string>> pages;
  platform::PagePrinter printer(renderer, std::make_unique<KeptPages>(pages));
  printer.NameJob("DIBUJO.PCX");
  ASSERT_TRUE(printer.Open());
  const Bytes band = {1, 2, 3};
  EXPECT_EQ(printer.Write(band), 3u);
  // The same band twice shows that writes are joined: 1 2 3 1 2 3 must come out as the single row
  // 1 0 1 1 0 1.
  EXPECT_EQ(printer.Write(band), 3u);
  EXPECT_TRUE(pages.empty()) << "a page went out before the print ended";
  printer.Close();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].first.ink, (Bytes{1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(pages[0].second, "DIBUJO.PCX");
  // A print that sent nothing (its area cancelled) is no page; the next
  // print starts afresh.
  printer.Open();
  // Closing without a write must deliver nothing, which is why the count below is two pages after
  // three prints.
  printer.Close();
  printer.Open();
  printer.Write(Bytes{7});
  printer.Close();
  ASSERT_EQ(pages.size(), 2u);
  // One pixel only: bytes left over from the first print would make the row longer.
  EXPECT_EQ(pages[1].first.ink, Bytes{1});
}

TEST(PagePrinter, APrintPastTheLimitIsCutThere) {
  const ByteRowRenderer renderer;
  std::vector<std::pair<PageImage, std::string>> pages;
  platform::PagePrinter printer(renderer, std::make_unique<KeptPages>(pages));
  printer.Open();
  // One byte short of the limit, so the next write of three crosses it and only its first byte is
  // taken. The parentheses matter: braces would make a list of two values.
  const Bytes most(platform::PagePrinter::kMostBytes - 1, 0);
  EXPECT_EQ(printer.Write(most), most.size());
  EXPECT_EQ(printer.Write(Bytes{1, 1, 1}), 1u);
  EXPECT_EQ(printer.Write(Bytes{1}), 0u);
}

TEST(PageFile, EachPrintIsANewFileAndAFolderThatCannotTakeOneIsNotReady) {
  Folder folder;
  const PageImage page = Pattern(9, 5);
  platform::PageFile file(folder / "out.pdf", platform::PageFormat::kPdf);
  EXPECT_EQ(file.Status(), platform::kPrinterReady);
  ASSERT_TRUE(file.Deliver(page, "A"));
  EXPECT_EQ(file.LastName(), folder / "out.pdf");
  // The same object delivers again, and the name is chosen afresh for each print, so the first
  // file stays as it was.
  ASSERT_TRUE(file.Deliver(page, "B"));
  EXPECT_EQ(file.LastName(), folder / "out-2.pdf");
  const Bytes pdf = FileBytes(folder / "out.pdf");
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");

  platform::PageFile nowhere(folder / "missing/out.pdf", platform::PageFormat::kPdf);
  // The status already tells that the folder is missing, before any page is delivered.
  EXPECT_EQ(nowhere.Status(), platform::kPrinterAbsent);
  EXPECT_FALSE(nowhere.Deliver(page, "C"));
}

// Which printer a PINTAVELOZ_LPT1 setting makes.
TEST(PrinterChoice, TheSettingNamesTheKindOfPrinter) {
  const ByteRowRenderer renderer;
  // The printer is a temporary that lives until the end of the full expression, so the cast
  // pointer may be compared with null but not kept.
  const auto is_page = [&](const char* setting) {
    return dynamic_cast<platform::PagePrinter*>(platform::PrinterNamed(setting, renderer).get()) !=
           nullptr;
  };
  const auto is_host = [&](const char* setting) {
    return dynamic_cast<platform::HostPrinter*>(platform::PrinterNamed(setting, renderer).get()) !=
           nullptr;
  };
  EXPECT_TRUE(is_page("cups:"));
  EXPECT_TRUE(is_page("cups:oficina"));
  EXPECT_TRUE(is_page("/tmp/out.pdf"));
  // The extension counts in capitals as well, and only at the end of the name: /tmp/out.pdf.prn
  // below goes to the host printer.
  EXPECT_TRUE(is_page("OUT.PNG"));
  EXPECT_TRUE(is_host("/tmp/print.prn"));
  EXPECT_TRUE(is_host("/dev/usb/lp0"));
  EXPECT_TRUE(is_host("/tmp/out.pdf.prn"));
  EXPECT_NE(dynamic_cast<platform::DefaultPrinter*>(platform::PrinterNamed("", renderer).get()),
            nullptr);
}

// The queue's stand-in: a printer of a fixed status that keeps its bytes.
class FakeQueue final : public platform::Printer {
 public:
  explicit FakeQueue(Bytes& bytes) : bytes_(bytes) {}
  // A value the test can recognise as coming from the queue and not from the device.
  std::uint8_t Status() override { return 0x42; }
  bool Open() override { return true; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return bytes.size();
  }
  void Close() override {}

 private:
  Bytes& bytes_;
};

TEST(DefaultPrinter, ADeviceThatIsThereIsThePrinterOtherwiseTheQueue) {
  Folder folder;
  const std::string device = folder / "lp0";
  Bytes queued;
  // The device path does not exist yet, so the first print has to go to the queue.
  platform::DefaultPrinter printer({device}, std::make_unique<FakeQueue>(queued));
  EXPECT_EQ(printer.Status(), 0x42);
  printer.Open();
  printer.Write(Bytes{1, 2});
  printer.Close();
  EXPECT_EQ(queued, (Bytes{1, 2}));

  // A device that appears (plugged in) takes the next print; a plain file
  // stands for it here.
  std::ofstream(device).put('\0');
  EXPECT_EQ(printer.Status(), platform::kPrinterReady);
  printer.Open();
  printer.Write(Bytes{3});
  // Gone in mid-print: the print stays where it began.
  fs::remove(device);
  // The device was chosen at Open and holds until Close. Choosing again at each write would send
  // this byte to the queue, and the last check would find 1 2 4.
  printer.Write(Bytes{4});
  printer.Close();
  EXPECT_EQ(queued, (Bytes{1, 2}));
}

}  // namespace
