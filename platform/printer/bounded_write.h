#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

enum class WriteOutcome {
  kComplete,
  kStalled,  // no byte went out for the whole stall limit
  kBroken,   // the reader went away or the device failed
  kEnding,   // the system asked the program to end while it waited
};

struct BoundedWriteResult {
  std::size_t count = 0;
  WriteOutcome outcome = WriteOutcome::kComplete;
};

// Writes to a non-blocking descriptor, waiting for it with poll. Gives up
// when nothing could be written for `stall_limit`, at once when the far
// end is gone, and at once when the system asks the program to end (so a
// stalled printer never delays the rescue copy); a pipe without a reader
// never raises SIGPIPE, so the program is neither ended nor hung by a
// printer that fails mid-page.
BoundedWriteResult WriteBounded(int fd, std::span<const std::uint8_t> bytes,
                                std::chrono::milliseconds stall_limit);

}  // namespace platform
