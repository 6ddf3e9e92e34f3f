// A CUPS destination that does not answer never holds the program: its
// status and its jobs give up at their limit, and at once when the system
// asks the program to end. (A real cupsd with a PDF printer is the
// end-to-end test cups_pdf.) libcups is loaded on the first use, and one
// that is not there makes a destination that is never ready.
#include "platform/printer/cups_queue.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/printer/printer_status.h"
#include "platform/termination.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// CUPS_SERVER for the length of a test.
class ServerSetting {
 public:
  explicit ServerSetting(const std::string& server) {
    if (const char* old = std::getenv("CUPS_SERVER")) old_ = old;
    setenv("CUPS_SERVER", server.c_str(), 1);
  }
  ~ServerSetting() {
    if (old_.empty()) {
      unsetenv("CUPS_SERVER");
    } else {
      setenv("CUPS_SERVER", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

// A server on a unix socket that takes connections and never says a word.
class MuteServer {
 public:
  MuteServer() {
    char folder[] = "/tmp/mute_cups_XXXXXX";
    folder_ = mkdtemp(folder);
    path_ = folder_ + "/cups.sock";
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             listen(fd_, 16) == 0;
  }
  ~MuteServer() {
    close(fd_);
    std::filesystem::remove_all(folder_);
  }
  bool Bound() const { return bound_; }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
  int fd_ = -1;
  bool bound_ = false;
};

bool LibcupsMapped() {
  std::ifstream maps("/proc/self/maps");
  const std::string text{std::istreambuf_iterator<char>(maps), {}};
  return text.find("/libcups.so") != std::string::npos;
}

platform::PageImage SmallPage() {
  return platform::PageImage{8, 8, 240, std::vector<std::uint8_t>(64, 1)};
}

TEST(CupsQueue, NoServerIsNoPrinterAtOnce) {
  if (!platform::CupsBuiltIn()) GTEST_SKIP() << "built without libcups";
  const ServerSetting server("/nonexistent/cups.sock");
  for (const char* queue : {"", "oficina"}) {
    platform::CupsQueue cups(queue);
    const auto start = Clock::now();
    EXPECT_EQ(cups.Status(), platform::kPrinterAbsent) << queue;
    EXPECT_FALSE(cups.Deliver(SmallPage(), "A")) << queue;
    EXPECT_LT(Clock::now() - start, 500ms) << queue;
  }
}

TEST(CupsQueue, AServerThatDoesNotAnswerIsGivenUpAtTheLimit) {
  if (!platform::CupsBuiltIn()) GTEST_SKIP() << "built without libcups";
  MuteServer mute;
  ASSERT_TRUE(mute.Bound());
  const ServerSetting server(mute.Path());
  for (const char* queue : {"", "oficina"}) {
    platform::CupsQueue cups(queue, 300ms, 300ms);
    auto start = Clock::now();
    EXPECT_EQ(cups.Status(), platform::kPrinterAbsent) << queue;
    EXPECT_LT(Clock::now() - start, 1500ms) << queue << ": the status waited past its limit";
    start = Clock::now();
    EXPECT_FALSE(cups.Deliver(SmallPage(), "A")) << queue;
    EXPECT_LT(Clock::now() - start, 1500ms) << queue << ": the job waited past its limit";
  }
}

TEST(CupsQueue, AnEndingSignalCutsTheWaitShort) {
  if (!platform::CupsBuiltIn()) GTEST_SKIP() << "built without libcups";
  MuteServer mute;
  ASSERT_TRUE(mute.Bound());
  const ServerSetting server(mute.Path());
  platform::CupsQueue cups("", 30s, 30s);
  platform::TerminationSignals signals;
  const pthread_t waiter = pthread_self();
  std::thread sender([waiter] {
    std::this_thread::sleep_for(200ms);
    pthread_kill(waiter, SIGTERM);
  });
  const auto start = Clock::now();
  EXPECT_EQ(cups.Status(), platform::kPrinterAbsent);
  const auto waited = Clock::now() - start;
  sender.join();
  EXPECT_TRUE(platform::TerminationSignals::Arrived());
  EXPECT_LT(waited, 1000ms) << "the status waited for its limit";
  // Once asked to end, no job is begun at all.
  EXPECT_FALSE(cups.Deliver(SmallPage(), "A"));
  platform::TerminationSignals::Forget();
}

// Catches libcups loaded at start (linked, or opened by the constructor):
// it costs every user its memory and loading time. In a process started
// afresh (not a fork of this one), so no earlier test has loaded it already.
TEST(CupsQueue, LibcupsIsLoadedOnlyByTheFirstUseOfCups) {
  if (!platform::CupsBuiltIn()) GTEST_SKIP() << "built without libcups";
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const ServerSetting server("/nonexistent/cups.sock");
        if (LibcupsMapped()) {
          std::cerr << "mapped at start";
          std::_Exit(1);
        }
        platform::CupsQueue cups("oficina");
        if (LibcupsMapped()) {
          std::cerr << "mapped by the constructor";
          std::_Exit(1);
        }
        cups.Status();
        if (!LibcupsMapped()) {
          std::cerr << "not mapped after a status";
          std::_Exit(1);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

// Catches a call through a null pointer (or a crash) when libcups is not
// installed, or a library of that name lacks one of the calls.
TEST(CupsQueue, AMissingOrIncompleteLibraryIsNotReady) {
  const ServerSetting server("/nonexistent/cups.sock");
  for (const char* library : {"libcups-not-installed.so.2", "libc.so.6"}) {
    platform::CupsQueue cups("oficina", 300ms, 300ms, library);
    EXPECT_EQ(cups.Status(), platform::kPrinterAbsent) << library;
    EXPECT_FALSE(cups.Deliver(SmallPage(), "A")) << library;
    EXPECT_EQ(cups.Status(), platform::kPrinterAbsent) << library << ", asked again";
  }
}

}  // namespace
