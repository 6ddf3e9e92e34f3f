#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/scripted/script.h"
#include "tests/soak/outcome.h"
#include "tests/support/scenario.h"

namespace soak {

// One script run in a child process of its own, so that a sanitizer report
// or a signal ends only the child and is reported as a crash with what the
// child wrote on standard error; a run that takes longer than the time
// allowed is killed and reported as a hang.
class IsolatedRun {
 public:
  // The body runs in the child, in a folder of its own that the parent
  // removes afterwards.
  using Body = std::function<Outcome(const testing_support::TempFolder& folder)>;
  IsolatedRun(const Body& body, std::chrono::milliseconds time_allowed);
  // RunScript in the child.
  IsolatedRun(const platform::Script& script, std::chrono::milliseconds time_allowed);
  ~IsolatedRun();
  IsolatedRun(const IsolatedRun&) = delete;
  IsolatedRun& operator=(const IsolatedRun&) = delete;

  // The pipes to read from while the child runs; -1 once closed.
  int OutcomeFd() const { return outcome_fd_; }
  int ErrorFd() const { return error_fd_; }
  // Reads what the child wrote so far; true once the child has ended and
  // the outcome is known. Never blocks when poll said a pipe is readable.
  bool Pump();
  // Waits until the child ends or its time is up.
  void Wait();
  const Outcome& Result() const { return outcome_; }
  // What the child wrote on standard error (a sanitizer's report).
  const std::string& Errors() const { return errors_; }

 private:
  void Conclude(int status);
  bool TimeIsUp() const;

  testing_support::TempFolder folder_;
  pid_t pid_ = -1;
  int outcome_fd_ = -1;
  int error_fd_ = -1;
  std::string outcome_text_;
  std::string errors_;
  std::chrono::steady_clock::time_point deadline_;
  bool done_ = false;
  Outcome outcome_;
};

// Runs a script isolated and waits for its outcome.
Outcome RunIsolated(const platform::Script& script, std::chrono::milliseconds time_allowed,
                    std::string* errors = nullptr);

// The line of a sanitizer report that names the fault and where it
// happened, without addresses; empty when there is none.
std::string SanitizerSummary(const std::string& report);

}  // namespace soak
