#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/unique_fd.h"

namespace platform {

// The Unix-socket traffic of INT 5: packets (SOCK_SEQPACKET) that may carry
// descriptors, every wait bounded by one deadline.
class Deadline {
 public:
  explicit Deadline(int wait_ms);
  // Milliseconds left, 0 once passed.
  int LeftMs() const;

 private:
  std::int64_t until_ns_;
};

// Waits for the events on the descriptor until the deadline; false when
// the deadline passed or the descriptor failed.
bool WaitFor(int fd, short events, const Deadline& deadline);

// Whether the other end of a connection has closed it or it failed: a
// machine that gave up waiting.
bool PeerHungUp(int connection);

// A connected non-blocking packet socket, or invalid when nobody listens
// or the listener's queue had no room before the deadline.
UniqueFd ConnectSeqPacket(const std::string& path, const Deadline& deadline);

// The user on the other end of a Unix socket; -1 when unknown.
uid_t PeerUser(int connection);

// One packet with the bytes and the descriptors; false when it did not go
// out before the deadline.
bool SendWithDescriptors(int connection, const std::uint8_t* bytes, std::size_t count,
                         const int* descriptors, std::size_t descriptor_count,
                         const Deadline& deadline);

// One packet into the buffer; its size, or none when none came before the
// deadline or the other end closed. A packet larger than the buffer gives
// its full size, so it can be told apart.
std::optional<std::size_t> ReceiveMessage(int connection, std::uint8_t* bytes, std::size_t count,
                                          const Deadline& deadline);

// One packet and the descriptors it carried (all of them, whatever their
// number, so that none is left open), up to kMostReceivedDescriptors; more
// than that or a cut control message sets `descriptors_cut`.
inline constexpr std::size_t kMostReceivedDescriptors = 8;
struct ReceivedPacket {
  std::size_t size = 0;  // the packet's full size
  std::vector<UniqueFd> descriptors;
  bool descriptors_cut = false;
};
std::optional<ReceivedPacket> ReceiveWithDescriptors(int connection, std::uint8_t* bytes,
                                                     std::size_t count, const Deadline& deadline);

}  // namespace platform
