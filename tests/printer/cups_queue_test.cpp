// A CUPS destination that does not answer never holds the program: its
// status and its jobs give up at their limit, and at once when the system
// asks the program to end. (A real cupsd with a PDF printer is the
// end-to-end test cups_pdf.)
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

}  // namespace
