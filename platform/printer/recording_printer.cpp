/*
 * Keeps printed bytes in memory up to a settable limit.
 */
#include "platform/printer/recording_printer.h"

#include <algorithm>

namespace platform {

bool RecordingPrinter::Open() {
  open_ = true;
  ++open_count_;
  return true;
}

std::size_t RecordingPrinter::Write(std::span<const std::uint8_t> bytes) {
  // The limit may be set below what is already held, which leaves no room.
  const std::size_t room = capacity_ > bytes_.size() ? capacity_ - bytes_.size() : 0;
  const std::size_t taken = std::min(room, bytes.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
  return taken;
}

}  // namespace platform
