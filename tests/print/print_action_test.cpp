// The print button's left click, through the real program's main loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/planar.h"
#include "platform/printer/host_printer.h"
#include "print/layouts.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"
#include "tests/print/print_run.h"

namespace print_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream of the whole start picture (all black) in a layout.
Bytes BlackPicturePrint(int scale, int polarity) {
  const platform::Vga black;
  const print::ScreenDots dots(black, static_cast<print::Int16>(polarity));
  print::PrintStream out;
  print::PrintLayout(scale, dots, print::PrintArea{}, out);
  return out.Bytes();
}
const std::size_t kLargeUprightBytes = 5 + 60 * (4 + 2199 + 2);

// Whether a message box is open, and where its line of text ends: its
// rightmost dark pixel on the box's white face tells how long it is.
bool MessageShown(const PrintRun& run) {
  return run.Pixel(200, 260) == 15;
}
int MessageRightEdge(const PrintRun& run) {
  int right = -1;
  for (int y = 270; y < 278; ++y) {
    for (int x = 200; x < 450; ++x) {
      if (run.Pixel(x, y) == 0) right = std::max(right, x);
    }
  }
  return right;
}
constexpr int kMessageLeft = 205;
constexpr int kNotReadyLength = 22;  // "IMPRESORA NO PREPARADA"

void ExpectNotReadyShown(const PrintRun& run) {
  ASSERT_TRUE(MessageShown(run));
  const int right = MessageRightEdge(run);
  EXPECT_GE(right, kMessageLeft + 8 * (kNotReadyLength - 1));
  EXPECT_LT(right, kMessageLeft + 8 * kNotReadyLength);
}

// A status other than exactly 90h: each bit of the status byte alone, and
// each fault bit on top of 90h.
const std::uint8_t kNotReadyStatuses[] = {0x00, 0x01, 0x08, 0x10, 0x20,        0x40, 0x80,
                                          0x91, 0x98, 0xB0, 0xD0, 0x90 ^ 0x10, 0xFF};

TEST(PrintAction, AnyStatusButExactly90hSaysNotReadyAndSendsNothing) {
  for (const std::uint8_t status : kNotReadyStatuses) {
    SCOPED_TRACE(testing::Message() << "status " << std::hex << int{status});
    // The script ends while the box waits for its answer.
    PrintRun asked;
    asked.Start(Script().Move(300, 200));
    asked.recording().SetStatus(status);
    const int panel_before = asked.Pixel(5, 470);
    asked.More(Script().Click(kPrintX, kPrintY));
    ExpectNotReadyShown(asked);
    // The whole picture was never shown: the panel is still there.
    EXPECT_EQ(asked.Pixel(5, 470), panel_before);

    PrintRun answered;
    answered.Start(Script().Move(300, 200));
    answered.recording().SetStatus(status);
    answered.More(Script().Click(kPrintX, kPrintY).Click(kSiX, kSiY).Move(300, 200));
    EXPECT_FALSE(MessageShown(answered));
    EXPECT_TRUE(answered.recording().Bytes().empty());
    EXPECT_EQ(answered.recording().OpenCount(), 0);
    EXPECT_EQ(answered.machine().VisibilityCounter(), 0);
    EXPECT_EQ(answered.machine().StepsLeft(), 0u);
  }
}

struct OptionsCase {
  const char* name;
  int scale;
  int polarity;
};
const OptionsCase kOptionsCases[] = {
    {"LargeUpright", 0, 0}, {"LargeTurned", 1, 1}, {"SmallUpright", 2, 1}, {"SmallTurned", 3, 0}};

class PrintOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(PrintOptions, TheWholePictureGoesOutInTheChosenLayoutAndTheScreenComesBack) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  run.app().state.options.print_scale = static_cast<print::Int16>(GetParam().scale);
  run.app().state.options.print_polarity = static_cast<print::Int16>(GetParam().polarity);
  const int panel_before = run.Pixel(5, 470);
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  EXPECT_EQ(run.recording().Bytes(), BlackPicturePrint(GetParam().scale, GetParam().polarity));
  EXPECT_EQ(run.Pixel(5, 470), panel_before);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Print, PrintOptions, testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintAction, TheWholePictureIsPrintedFromThePlanesNotTheCanvasWindow) {
  // A white pixel on picture row 479, below the canvas window at band 0.
  PrintRun run;
  run.Start(Script().Move(300, 200));
  platform::SetPlanarPixel(platform::PlanesOf(run.app().state.planes->plane), 0, 479, 15);
  run.app().state.options.print_scale = 1;
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  const Bytes& bytes = run.recording().Bytes();
  ASSERT_GT(bytes.size(), 12u);
  // Large turned: the bottom row first, the left column on the top needle.
  EXPECT_EQ(bytes[9], 0x80);
  EXPECT_EQ(bytes[11], 0x80);
  EXPECT_EQ(bytes[12], 0x00);
}

// The area option: the area chosen on the whole picture, in whole cells.
// An area of 16 x 8 in the small upright layout is one band of 16 rows,
// whose last 8 are the picture rows below it, read by both passes.
TEST(PrintAction, AChosenAreaOf16x8PrintsOneBandWithTheRowsBelowIt) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  // Drawn on the canvas window, which the print stores first.
  auto planes = platform::PlanesOf(run.machine().vga);
  for (int y = 16; y < 24; ++y) {
    for (int x = 0; x < 640; ++x) platform::SetPlanarPixel(planes, x, y, 15);
  }
  run.app().state.options.print_area_option = 1;
  run.app().state.options.print_scale = 2;
  run.More(Script()
               .Click(kPrintX, kPrintY)
               .Move(17, 9)
               .Click(17, 9)
               .Move(30, 14)
               .Click(30, 14)
               .Click(30, 14)
               .Move(300, 200));
  Bytes expected = {10, 13};
  for (const std::uint8_t feed : {23, 1}) {
    expected.insert(expected.end(), {27, 74, feed, 27, 76, 16, 0});
    expected.insert(expected.end(), 16, 0x0F);
    expected.push_back(13);
  }
  expected.insert(expected.end(), {10, 13});
  EXPECT_EQ(run.recording().Bytes(), expected);
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
}

TEST(PrintAction, ACancelledAreaSendsNothingAndRedrawsTheScreen) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  run.app().state.options.print_area_option = 1;
  const int panel_before = run.Pixel(5, 470);
  run.More(Script().Click(kPrintX, kPrintY).Move(50, 50).Click(50, 50, 2).Move(300, 200));
  EXPECT_TRUE(run.recording().Bytes().empty());
  EXPECT_EQ(run.Pixel(5, 470), panel_before);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

// One click, one print: a button held on the print button long after the
// print ended does not start another.
TEST(PrintAction, AHeldButtonPrintsOnce) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  run.More(Script().Hold(kPrintX, kPrintY, platform::kLeftButton, 5000).Move(300, 200));
  EXPECT_EQ(run.recording().Bytes().size(), kLargeUprightBytes);
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

// Each print is closed when it ends, so a print queue reading a FIFO gets
// one job per click instead of one at the program's end.
TEST(PrintAction, EachPrintEndsWithThePrinterClosed) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  EXPECT_FALSE(run.recording().IsOpen());
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  EXPECT_FALSE(run.recording().IsOpen());
  EXPECT_EQ(run.recording().OpenCount(), 2);
  EXPECT_EQ(run.recording().Bytes().size(), 2 * kLargeUprightBytes);
}

// A printer switched off in mid-page: the rest of the print is dropped,
// the program goes on, and the next print opens the printer afresh.
TEST(PrintAction, APrinterThatStopsTakingBytesEndsThePrintAndIsOpenedAgain) {
  PrintRun run;
  run.Start(Script().Move(300, 200));
  run.recording().FailAfter(1000);
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  EXPECT_EQ(run.recording().Bytes().size(), 1000u);
  EXPECT_FALSE(run.recording().IsOpen());
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);

  run.recording().ClearBytes();
  run.recording().FailAfter(std::numeric_limits<std::size_t>::max());
  run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
  EXPECT_EQ(run.recording().Bytes(), BlackPicturePrint(0, 0));
  EXPECT_EQ(run.recording().OpenCount(), 2);
}

// Reads a FIFO's first bytes, then goes away, as a print queue that dies.
class ShortLivedReader {
 public:
  ShortLivedReader(const std::string& path, std::size_t keep) {
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_ = std::thread([this, keep] {
      std::uint8_t buffer[4096];
      while (got_ < keep) {
        pollfd wait{fd_, POLLIN, 0};
        poll(&wait, 1, 1000);
        const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, keep - got_));
        if (n > 0) got_ += static_cast<std::size_t>(n);
      }
      close(fd_);
    });
  }
  ~ShortLivedReader() {
    if (thread_.joinable()) thread_.join();
  }
  bool Opened() const { return fd_ >= 0; }
  // Waits until the reader has gone.
  std::size_t Got() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  int fd_ = -1;
  std::size_t got_ = 0;
  std::thread thread_;
};

TEST(PrintAction, AFifoWhoseReaderGoesAwayMidPrintEndsThePrintAndTheProgramGoesOn) {
  testing_support::TempFolder fifo_folder;
  const std::string fifo = (fifo_folder.path() / "lpt1").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  platform::HostPrinter host({fifo}, platform::HostPrinter::MissingPath::kNoPrinter);
  PrintRun run(&host);
  run.Start(Script().Move(300, 200));
  {
    ShortLivedReader reader(fifo, 10000);
    ASSERT_TRUE(reader.Opened());
    run.More(Script().Click(kPrintX, kPrintY).Move(300, 200));
    EXPECT_EQ(reader.Got(), 10000u);
  }
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
  EXPECT_EQ(run.machine().VisibilityCounter(), 0);
  // With no reader any more, the printer is not ready.
  run.More(Script().Click(kPrintX, kPrintY));
  ExpectNotReadyShown(run);
}

TEST(PrintAction, APrinterThatCannotBeOpenedIsNotReady) {
  testing_support::TempFolder folder;
  platform::HostPrinter host({(folder.path() / "no" / "such" / "lpt1").string()},
                             platform::HostPrinter::MissingPath::kNewFile);
  PrintRun run(&host);
  run.Start(Script().Move(300, 200));
  run.More(Script().Click(kPrintX, kPrintY));
  ExpectNotReadyShown(run);
}

}  // namespace
}  // namespace print_testing
