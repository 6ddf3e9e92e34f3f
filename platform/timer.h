#pragma once

#include <cstdint>

namespace platform {

// The BIOS time of day: milliseconds since the machine started.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual std::uint64_t Milliseconds() = 0;
  // The program has something to do at `ms` even if the user does nothing
  // (a brush held still is stamped again, a held arrow steps on): a machine
  // that sleeps between events wakes by then, and not every millisecond.
  // What asks for a moment asks again each time it runs, so a moment asked
  // for after a later reading of the clock may replace the one before.
  virtual void RunAgainAt(std::uint64_t ms) { static_cast<void>(ms); }
};

}  // namespace platform
