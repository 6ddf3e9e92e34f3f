#pragma once

#include <cstdint>

namespace platform {

// The BIOS time of day: milliseconds since the machine started.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual std::uint64_t Milliseconds() = 0;
};

}  // namespace platform
