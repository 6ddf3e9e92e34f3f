#include "platform/printer/host_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer/printer_status.h"
#include "platform/termination.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::uint8_t> Page(std::size_t size) {
  std::vector<std::uint8_t> page(size);
  for (std::size_t i = 0; i < size; ++i) page[i] = static_cast<std::uint8_t>(i * 7);
  return page;
}

bool SigpipePendingOrBlocked() {
  sigset_t set;
  sigpending(&set);
  if (sigismember(&set, SIGPIPE) == 1) return true;
  pthread_sigmask(SIG_BLOCK, nullptr, &set);
  return sigismember(&set, SIGPIPE) == 1;
}

class HostPrinterTest : public ::testing::Test {
 protected:
  HostPrinterTest() {
    std::string pattern = (fs::temp_directory_path() / "printer_test.XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~HostPrinterTest() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return folder_ + "/" + name; }
  std::string ReadFile(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A FIFO with a reader that takes nothing until the test reads.
  int OpenFifoReader(const char* name) {
    const std::string path = PathOf(name);
    if (!fs::exists(path)) mkfifo(path.c_str(), 0600);
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }

  std::string folder_;
};

TEST_F(HostPrinterTest, PrintsToAFileAndAppends) {
  HostPrinter printer({PathOf("salida.prn")}, HostPrinter::MissingPath::kNewFile);
  EXPECT_EQ(printer.Status(), kPrinterReady);
  EXPECT_FALSE(fs::exists(PathOf("salida.prn"))) << "the status query created the file";
  ASSERT_TRUE(printer.Open());
  const std::vector<std::uint8_t> first = {10, 13, 27, 51, 24, 0, 0xFF};
  EXPECT_EQ(printer.Write(first), first.size());
  printer.Close();
  ASSERT_TRUE(printer.Open());
  EXPECT_EQ(printer.Write(first), first.size());
  printer.Close();
  std::string twice(first.begin(), first.end());
  twice += twice;
  EXPECT_EQ(ReadFile("salida.prn"), twice);
}

TEST_F(HostPrinterTest, MissingPrinterIsNotReadyAndTakesNothing) {
  HostPrinter printer({PathOf("nada/salida.prn")}, HostPrinter::MissingPath::kNewFile);
  EXPECT_EQ(printer.Status(), kPrinterAbsent);
  EXPECT_FALSE(printer.Open());
  EXPECT_EQ(printer.Write(Page(10)), 0u);
}

// The device defaults must never turn into a plain file created in /dev.
TEST_F(HostPrinterTest, MissingDeviceIsNeverCreated) {
  HostPrinter printer({PathOf("lp0")}, HostPrinter::MissingPath::kNoPrinter);
  EXPECT_EQ(printer.Status(), kPrinterAbsent);
  EXPECT_FALSE(printer.Open());
  EXPECT_EQ(printer.Write(Page(10)), 0u);
  EXPECT_FALSE(fs::exists(PathOf("lp0")));
}

TEST_F(HostPrinterTest, FirstExistingPathIsThePrinter) {
  std::ofstream(PathOf("segunda.prn")).flush();
  HostPrinter printer({PathOf("lp0"), PathOf("segunda.prn")}, HostPrinter::MissingPath::kNoPrinter);
  ASSERT_TRUE(printer.Open());
  EXPECT_EQ(printer.Write(Page(3)), 3u);
  printer.Close();
  EXPECT_EQ(fs::file_size(PathOf("segunda.prn")), 3u);
}

// /dev/null answers no printer status call; it counts as a ready file.
TEST_F(HostPrinterTest, DeviceWithoutPrinterStatusIsReady) {
  HostPrinter printer({"/dev/null"}, HostPrinter::MissingPath::kNoPrinter);
  EXPECT_EQ(printer.Status(), kPrinterReady);
  EXPECT_EQ(printer.Write(Page(5000)), 5000u);
}

// Opening a FIFO for writing blocks until a reader comes, unless done
// without blocking: this test would hang on a blocking open.
TEST_F(HostPrinterTest, FifoWithoutReaderIsAbsentAndNeverBlocks) {
  mkfifo(PathOf("cola").c_str(), 0600);
  HostPrinter printer({PathOf("cola")}, HostPrinter::MissingPath::kNewFile, 100ms);
  EXPECT_EQ(printer.Status(), kPrinterAbsent);
  EXPECT_FALSE(printer.Open());
  EXPECT_EQ(printer.Write(Page(10)), 0u);
}

// A reader that goes away must show as a short count: no SIGPIPE death, no
// signal left pending, and the rest of the print dropped at once.
TEST_F(HostPrinterTest, FifoReaderGoneGivesShortCountWithoutSigpipe) {
  const int reader = OpenFifoReader("cola");
  ASSERT_GE(reader, 0);
  HostPrinter printer({PathOf("cola")}, HostPrinter::MissingPath::kNewFile, 2000ms);
  EXPECT_EQ(printer.Status(), kPrinterReady);
  ASSERT_TRUE(printer.Open());
  EXPECT_EQ(printer.Write(Page(100)), 100u);
  std::uint8_t buffer[100];
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 100);
  close(reader);

  EXPECT_EQ(printer.Write(Page(100)), 0u);
  EXPECT_EQ(printer.Write(Page(100)), 0u);
  EXPECT_FALSE(SigpipePendingOrBlocked());

  // The next print asks for the status first, which finds the queue again.
  const int new_reader = OpenFifoReader("cola");
  EXPECT_EQ(printer.Status(), kPrinterReady);
  EXPECT_EQ(printer.Write(Page(10)), 10u);
  close(new_reader);
}

// The reader takes part of a page and quits while the writer waits on a
// full pipe: the write returns what went out instead of waiting on.
TEST_F(HostPrinterTest, FifoReaderQuittingMidPageEndsTheWrite) {
  const int reader = OpenFifoReader("cola");
  ASSERT_GE(reader, 0);
  HostPrinter printer({PathOf("cola")}, HostPrinter::MissingPath::kNewFile, 5000ms);
  ASSERT_TRUE(printer.Open());
  const pid_t child = fork();
  if (child == 0) {
    fcntl(reader, F_SETFL, 0);
    std::uint8_t buffer[1000];
    std::size_t total = 0;
    while (total < 10000) {
      const ssize_t count = read(reader, buffer, sizeof buffer);
      if (count <= 0) break;
      total += static_cast<std::size_t>(count);
    }
    _exit(0);
  }
  close(reader);
  const std::vector<std::uint8_t> page = Page(4 << 20);
  const auto start = std::chrono::steady_clock::now();
  const std::size_t sent = printer.Write(page);
  const auto waited = std::chrono::steady_clock::now() - start;
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_GE(sent, 10000u);
  EXPECT_LT(sent, page.size());
  EXPECT_LT(waited, 5000ms) << "the write waited for the stall limit, not for the reader";
  EXPECT_FALSE(SigpipePendingOrBlocked());
}

// A reader that stops reading: the write gives up after the stall limit.
TEST_F(HostPrinterTest, StalledFifoGivesUpAfterTheStallLimit) {
  const int reader = OpenFifoReader("cola");
  ASSERT_GE(reader, 0);
  HostPrinter printer({PathOf("cola")}, HostPrinter::MissingPath::kNewFile, 100ms);
  ASSERT_TRUE(printer.Open());
  const std::vector<std::uint8_t> page = Page(4 << 20);
  const std::size_t sent = printer.Write(page);
  EXPECT_GT(sent, 0u);
  EXPECT_LT(sent, page.size());
  EXPECT_EQ(printer.Write(Page(1)), 0u) << "the rest of the print must not wait again";
  // A full queue is a busy printer until its reader catches up.
  EXPECT_EQ(printer.Status(), kPrinterSelected);
  std::vector<std::uint8_t> drain(1 << 16);
  while (read(reader, drain.data(), drain.size()) > 0) {
  }
  EXPECT_EQ(printer.Status(), kPrinterReady);
  close(reader);
}

// SIGTERM while the printer has stopped taking bytes: the write ends at
// once, not at the stall limit, so the program ends within the second.
TEST_F(HostPrinterTest, AnEndingSignalCutsAStalledWriteShort) {
  const int reader = OpenFifoReader("cola");
  ASSERT_GE(reader, 0);
  HostPrinter printer({PathOf("cola")}, HostPrinter::MissingPath::kNewFile, 5000ms);
  ASSERT_TRUE(printer.Open());
  TerminationSignals signals;
  const pthread_t writer = pthread_self();
  std::thread sender([writer] {
    std::this_thread::sleep_for(200ms);
    pthread_kill(writer, SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  const std::size_t sent = printer.Write(Page(4 << 20));
  const auto waited = std::chrono::steady_clock::now() - start;
  sender.join();
  EXPECT_TRUE(TerminationSignals::Arrived());
  TerminationSignals::Forget();
  EXPECT_LT(sent, std::size_t{4 << 20});
  EXPECT_LT(waited, 1000ms) << "the write waited for the stall limit";
  EXPECT_EQ(printer.Write(Page(1)), 0u) << "the rest of the print is dropped";
  close(reader);
}

}  // namespace
}  // namespace platform
