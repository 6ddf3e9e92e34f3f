/*
 * Carries packets and descriptors over Unix sockets without waiting past a Deadline. Sending and
 * receiving try the call first and go to WaitFor only when the socket would block, then try again;
 * each wait asks the Deadline afresh for what is left, so interruptions and retries do not extend
 * it. ConnectSeqPacket differs: it blocks under a send timeout and makes the socket non-blocking
 * once connected. The functions keep no state between calls.
 */
#include "platform/print_screen_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The monotonic clock does not jump when the time of day is set, so a deadline is neither cut
// short nor stretched by that.
std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

// A negative wait counts as 0. The widening comes before the multiplication, as 3,000 ms is
// already 3,000,000,000 ns, too much for a 32-bit int.
Deadline::Deadline(int wait_ms)
    : until_ns_(NowNs() + static_cast<std::int64_t>(wait_ms < 0 ? 0 : wait_ms) * 1'000'000) {}

int Deadline::LeftMs() const {
  const std::int64_t left = until_ns_ - NowNs();
  if (left <= 0) return 0;
  // Rounded up, so 0 means the deadline has really passed: 400,000 ns left gives 1,399,999 /
  // 1,000,000 = 1. Rounding down would make poll return at once and give up early.
  return static_cast<int>((left + 999'999) / 1'000'000);
}

bool WaitFor(int fd, short events, const Deadline& deadline) {
  for (;;) {
    // With no time left poll still looks once, so a descriptor that is ready already gives true
    // even after the deadline.
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, deadline.LeftMs());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    // Tested before any hang-up: a peer may send its packet and close at once, and that packet can
    // still be read.
    if (entry.revents & events) return true;
    return false;  // an error or a hang-up without what was asked for
  }
}

bool PeerHungUp(int connection) {
  for (;;) {
    // A timeout of 0 makes this a look without a wait. Nothing to report leaves revents at 0,
    // which means the peer is still there.
    pollfd entry{connection, POLLRDHUP, 0};
    const int ready = poll(&entry, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;
    return (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
}

UniqueFd ConnectSeqPacket(const std::string& path, const Deadline& deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Blocking while it connects: a Unix socket whose handler's queue is full
  // refuses a non-blocking connect at once and offers nothing to wait on,
  // while a blocking one sleeps until there is room, bounded by the send
  // timeout.
  UniqueFd fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) return {};
  for (;;) {
    const int left_ms = deadline.LeftMs() > 0 ? deadline.LeftMs() : 1;  // 0 would wait forever
    // Split into seconds and microseconds: 1,500 ms becomes 1 s and 500,000 µs.
    const timeval wait{left_ms / 1000, (left_ms % 1000) * 1000};
    if (setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) return {};
    if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    // Only an interrupted connect is tried again, with the timeout set anew from what is left.
    if (errno != EINTR || deadline.LeftMs() == 0) return {};
  }
  // A zero timeval takes the send timeout off again; from here the socket is non-blocking and
  // WaitFor does the waiting.
  const timeval none{};
  const int flags = fcntl(fd.Get(), F_GETFL);
  if (setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none) != 0 || flags < 0 ||
      fcntl(fd.Get(), F_SETFL, flags | O_NONBLOCK) != 0)
    return {};
  return fd;
}

uid_t PeerUser(int connection) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  // The kernel supplies these credentials, not the peer's messages, so a caller can compare the
  // user before reading anything.
  if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof credentials)
    return static_cast<uid_t>(-1);
  return credentials.uid;
}

bool SendWithDescriptors(int connection, const std::uint8_t* bytes, std::size_t count,
                         const int* descriptors, std::size_t descriptor_count,
                         const Deadline& deadline) {
  iovec vector{const_cast<std::uint8_t*>(bytes), count};
  // CMSG_SPACE includes the padding after the data, while cmsg_len below must not: on 64-bit Linux
  // one descriptor takes 24 bytes of space but has a length of 20.
  std::vector<std::uint8_t> control(
      descriptor_count > 0 ? CMSG_SPACE(sizeof(int) * descriptor_count) : 0);
  msghdr message{};
  message.msg_iov = &vector;
  message.msg_iovlen = 1;
  if (descriptor_count > 0) {
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int) * descriptor_count);
    std::memcpy(CMSG_DATA(header), descriptors, sizeof(int) * descriptor_count);
  }
  for (;;) {
    // MSG_NOSIGNAL turns a vanished peer into an EPIPE error, where SIGPIPE would by default end
    // the process.
    const ssize_t sent = sendmsg(connection, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) return static_cast<std::size_t>(sent) == count;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return false;
    if (!WaitFor(connection, POLLOUT, deadline)) return false;
  }
}

std::optional<std::size_t> ReceiveMessage(int connection, std::uint8_t* bytes, std::size_t count,
                                          const Deadline& deadline) {
  auto packet = ReceiveWithDescriptors(connection, bytes, count, deadline);
  if (!packet) return std::nullopt;
  // Descriptors that came along are dropped with the packet; the caller learns only the size.
  return packet->size;
}

std::optional<ReceivedPacket> ReceiveWithDescriptors(int connection, std::uint8_t* bytes,
                                                     std::size_t count, const Deadline& deadline) {
  // Aligned for cmsghdr, because the headers are read in place from this byte array.
  alignas(cmsghdr) std::uint8_t control[CMSG_SPACE(sizeof(int) * kMostReceivedDescriptors)];
  for (;;) {
    iovec vector{bytes, count};
    // Built anew on every try, since recvmsg writes the received lengths and flags into it.
    msghdr message{};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // MSG_TRUNC: the result is the packet's full size even when it did not
    // fit, so an oversized packet is seen as such.
    const ssize_t got = recvmsg(connection, &message, MSG_DONTWAIT | MSG_TRUNC | MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) {
      if (!WaitFor(connection, POLLIN, deadline)) return std::nullopt;
      continue;
    }
    if (got < 0) return std::nullopt;
    ReceivedPacket packet;
    packet.size = static_cast<std::size_t>(got);
    packet.descriptors_cut = (message.msg_flags & MSG_CTRUNC) != 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
      // The length includes the header: on 64-bit Linux 24 - 16 = 8 bytes, which is two
      // descriptors.
      const std::size_t n = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (std::size_t i = 0; i < n; ++i) {
        int fd = -1;
        std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
        // Each descriptor is already open in this process, so it gets its owner here, before any
        // caller can refuse the packet.
        packet.descriptors.emplace_back(fd);
      }
    }
    // The other end closed without a packet.
    if (got == 0 && packet.descriptors.empty()) return std::nullopt;
    // An empty packet that brought descriptors also gets here, with size 0, and is left to the
    // caller to judge.
    return packet;
  }
}

}  // namespace platform
