#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grabber/grab.h"
#include "platform/print_screen.h"
#include "platform/print_screen_handler.h"
#include "platform/print_screen_socket.h"

namespace grabber {

// CAPTURIX resident: serves one Shift+Print Screen at a time on the vector
// it installed, sleeping in the kernel between grabs. A request that is
// malformed, hostile or from another user is refused and the daemon goes
// on. A machine sends its request at once after connecting, so every
// waiting connection is taken in and watched together, and one that stays
// silent for kSilentMs, or is the oldest silent one when there is no more
// room, is closed: however many connections idle, a real grab is served
// well within the machine's wait. A request whose machine has already
// given up is not grabbed. The daemon ends when another handler takes the
// vector over (or the vector or its socket is removed), since nobody will
// call it again, and on SIGTERM, SIGHUP or SIGINT.
class GrabberDaemon {
 public:
  explicit GrabberDaemon(platform::PrintScreenVector vector);

  // How long a connection may wait without a request, and how many may
  // wait at once.
  static constexpr int kSilentMs = 200;
  static constexpr std::size_t kMostWaiting = 32;

  enum class Ending : std::uint8_t { kTakenOver, kSignal, kFault };
  Ending Run();

  // Serves one connection whose request came in: checks it, grabs, answers.
  void Serve(int connection);

  const Grabber& grabber() const { return grabber_; }

 private:
  // A connection taken in that has sent no request yet.
  struct Waiting {
    platform::UniqueFd connection;
    platform::Deadline silence;
  };
  // Takes in every connection the listening socket holds.
  void AcceptAll();
  // Serves the waiting connections whose request came in (`events` as poll
  // gave them, in the order of `waiting_`) and closes those silent too long.
  void ServeWaiting(const std::vector<short>& events);
  // Until the next silent connection is to be closed; -1 for none.
  int NextTimeoutMs() const;

  platform::PrintScreenVector vector_;
  Grabber grabber_;
  // Oldest first.
  std::vector<Waiting> waiting_;
  // The screen of the grab under way, kept for the daemon's life so that a
  // grab allocates nothing.
  std::unique_ptr<platform::VgaSnapshot> screen_;
};

}  // namespace grabber
