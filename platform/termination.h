#pragma once

#include <stdexcept>

namespace platform {

// Raised from the machine's polls when the system asked the program to end
// (logout, shutdown, kill, Ctrl+C in the terminal): the program unwinds to
// the top of its run, leaves graphics mode and ends with exit code 0. No
// question is asked, since nobody may be there to answer it.
struct TerminationRequested : std::runtime_error {
  TerminationRequested() : std::runtime_error("the system asked the program to end") {}
};

// SIGTERM, SIGHUP and SIGINT, caught for the life of the object: each only
// notes that the program is to end, and the machine's next poll raises
// TerminationRequested. The previous handlers come back at the end.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // True once one of the signals arrived.
  static bool Arrived();
  // Forgets a signal that arrived (a second run in the same process).
  static void Forget();
};

}  // namespace platform
