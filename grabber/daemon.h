#pragma once

#include <cstdint>
#include <memory>

#include "grabber/grab.h"
#include "platform/print_screen.h"
#include "platform/print_screen_handler.h"

namespace grabber {

// CAPTURIX resident: serves one Shift+Print Screen at a time on the vector
// it installed, sleeping in the kernel between grabs. A request that is
// malformed, hostile or from another user is refused and the daemon goes
// on. It ends when another handler takes the vector over (or the vector or
// its socket is removed), since nobody will call it again, and on SIGTERM,
// SIGHUP or SIGINT.
class GrabberDaemon {
 public:
  explicit GrabberDaemon(platform::PrintScreenVector vector);

  enum class Ending : std::uint8_t { kTakenOver, kSignal, kFault };
  Ending Run();

  // Serves one accepted connection: checks the request, grabs, answers.
  void Serve(int connection);

  const Grabber& grabber() const { return grabber_; }

 private:
  platform::PrintScreenVector vector_;
  Grabber grabber_;
  // The screen of the grab under way, kept for the daemon's life so that a
  // grab allocates nothing.
  std::unique_ptr<platform::VgaSnapshot> screen_;
};

}  // namespace grabber
