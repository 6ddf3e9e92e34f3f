#include "platform/printer/bounded_write.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/termination.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Some printer drivers (the parallel port's) have no poll of their own and
// always look writable; a write they refuse is retried after this pause
// instead of spinning.
constexpr std::chrono::milliseconds kRetryPause{10};
// The longest single wait, so that the stall limit is checked in time.
constexpr std::chrono::milliseconds kLongestPoll{100};

// Holds SIGPIPE back while it lives, and swallows one that our own write
// raised, so a broken pipe shows only as EPIPE.
class SigpipeHold {
 public:
  SigpipeHold() {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask_);
  }
  ~SigpipeHold() {
    sigset_t pending;
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      sigset_t pipe_only;
      sigemptyset(&pipe_only);
      sigaddset(&pipe_only, SIGPIPE);
      const timespec no_wait{0, 0};
      sigtimedwait(&pipe_only, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t old_mask_{};
  bool was_pending_ = false;
};

}  // namespace

BoundedWriteResult WriteBounded(int fd, std::span<const std::uint8_t> bytes,
                                std::chrono::milliseconds stall_limit) {
  SigpipeHold hold;
  BoundedWriteResult result;
  Clock::time_point give_up = Clock::now() + stall_limit;
  while (result.count < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + result.count, bytes.size() - result.count);
    if (count > 0) {
      result.count += static_cast<std::size_t>(count);
      give_up = Clock::now() + stall_limit;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      result.outcome = WriteOutcome::kBroken;
      return result;
    }
    // The ending signal also cuts the poll below short.
    if (TerminationSignals::Arrived()) {
      result.outcome = WriteOutcome::kEnding;
      return result;
    }
    const Clock::time_point now = Clock::now();
    if (now >= give_up) {
      result.outcome = WriteOutcome::kStalled;
      return result;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(give_up - now);
    pollfd wait{fd, POLLOUT, 0};
    const int ready = poll(&wait, 1, static_cast<int>(std::min(left, kLongestPoll).count()));
    if (ready > 0 && (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      result.outcome = WriteOutcome::kBroken;
      return result;
    }
    if (ready > 0 && Clock::now() - now < std::chrono::milliseconds(1)) {
      // Writable at once but the write was refused: pause before retrying.
      poll(nullptr, 0, static_cast<int>(kRetryPause.count()));
    }
  }
  return result;
}

}  // namespace platform
