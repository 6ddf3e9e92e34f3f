#include "tests/soak/isolated_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/soak/script_run.h"

namespace soak {
namespace {

// Enough of a sanitizer's report to show the fault and its stack.
constexpr std::size_t kMostErrorBytes = 256 * 1024;

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Reads what is there; false at the end of the pipe.
bool ReadSome(int fd, std::string& into, std::size_t most) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  if (into.size() < most) into.append(buffer, std::min<std::size_t>(n, most - into.size()));
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

IsolatedRun::IsolatedRun(const platform::Script& script, std::chrono::milliseconds time_allowed)
    : IsolatedRun(
          [&script](const testing_support::TempFolder& folder) {
            return RunScript(script, folder);
          },
          time_allowed) {}

IsolatedRun::IsolatedRun(const Body& body, std::chrono::milliseconds time_allowed)
    : deadline_(std::chrono::steady_clock::now() + time_allowed) {
  int outcome_pipe[2];
  int error_pipe[2];
  // Whatever this process has buffered must not come out twice.
  std::fflush(nullptr);
  if (pipe(outcome_pipe) != 0) std::abort();
  if (pipe(error_pipe) != 0) std::abort();
  pid_ = fork();
  if (pid_ < 0) std::abort();
  if (pid_ == 0) {
    close(outcome_pipe[0]);
    close(error_pipe[0]);
    dup2(error_pipe[1], STDERR_FILENO);
    close(error_pipe[1]);
    const Outcome outcome = body(folder_);
    WriteAll(outcome_pipe[1], Serialise(outcome));
    // No destructors, no exit handlers: the folder is the parent's to
    // remove, and the run's leftovers are not this test's business.
    _exit(0);
  }
  close(outcome_pipe[1]);
  close(error_pipe[1]);
  outcome_fd_ = outcome_pipe[0];
  error_fd_ = error_pipe[0];
}

IsolatedRun::~IsolatedRun() {
  if (!done_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseFd(outcome_fd_);
  CloseFd(error_fd_);
}

bool IsolatedRun::TimeIsUp() const {
  return std::chrono::steady_clock::now() >= deadline_;
}

bool IsolatedRun::Pump() {
  if (done_) return true;
  pollfd fds[2];
  nfds_t count = 0;
  for (const int fd : {outcome_fd_, error_fd_}) {
    if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
  }
  if (count > 0 && poll(fds, count, 0) > 0) {
    for (nfds_t i = 0; i < count; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (fds[i].fd == outcome_fd_ && !ReadSome(outcome_fd_, outcome_text_, 1 << 20)) {
        CloseFd(outcome_fd_);
      } else if (fds[i].fd == error_fd_ && !ReadSome(error_fd_, errors_, kMostErrorBytes)) {
        CloseFd(error_fd_);
      }
    }
  }
  if (outcome_fd_ < 0 && error_fd_ < 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
    Conclude(status);
    return true;
  }
  if (TimeIsUp()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    done_ = true;
    outcome_ = Outcome{Verdict::Hang, "no end within the time allowed", "", {}};
    return true;
  }
  return false;
}

void IsolatedRun::Wait() {
  while (!Pump()) {
    pollfd fds[2];
    nfds_t count = 0;
    for (const int fd : {outcome_fd_, error_fd_}) {
      if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
    }
    poll(fds, count, 100);
  }
}

void IsolatedRun::Conclude(int status) {
  done_ = true;
  const bool exited_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (exited_well) {
    if (auto outcome = Deserialise(outcome_text_)) {
      outcome_ = std::move(*outcome);
      return;
    }
  }
  std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit code " + std::to_string(WEXITSTATUS(status));
  std::string rule = SanitizerSummary(errors_);
  if (rule.empty()) rule = "the run ended by " + how;
  outcome_ = Outcome{Verdict::Crash, rule, how, {}};
}

Outcome RunIsolated(const platform::Script& script, std::chrono::milliseconds time_allowed,
                    std::string* errors) {
  IsolatedRun run(script, time_allowed);
  run.Wait();
  if (errors) *errors = run.Errors();
  return run.Result();
}

std::string SanitizerSummary(const std::string& report) {
  // UndefinedBehaviorSanitizer names the fault on its first line; the
  // address sanitizer in its summary.
  std::size_t at = report.find(": runtime error: ");
  if (at != std::string::npos) {
    at = report.rfind('\n', at);
    at = at == std::string::npos ? 0 : at + 1;
  } else {
    at = report.find("SUMMARY: ");
  }
  if (at == std::string::npos) return "";
  const std::string line = report.substr(at, report.find('\n', at) - at);
  // Addresses and values differ from run to run; the kind of fault and its
  // place do not.
  const std::size_t message = line.find(": runtime error: ");
  std::string kept;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line.compare(i, 2, "0x") == 0) {
      i += 2;
      while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) ++i;
      kept += "0x?";
    } else if (message != std::string::npos && i > message &&
               std::isdigit(static_cast<unsigned char>(line[i]))) {
      while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
      kept += '#';
    } else {
      kept += line[i++];
    }
  }
  return kept;
}

// Read when a process starts: a stack with every report of undefined
// behaviour, as the address sanitizer gives one with its reports.
extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}

}  // namespace soak
