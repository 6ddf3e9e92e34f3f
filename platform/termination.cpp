#include "platform/termination.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace platform {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// Set from a signal handler, so it must be lock-free.
std::atomic<bool> arrived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::array<struct sigaction, kEndingSignals.size()> previous{};

void NoteEnding(int) {
  arrived.store(true, std::memory_order_relaxed);
}

}  // namespace

TerminationSignals::TerminationSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEnding;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait of the machine's that the signal interrupts ends
  // at once, and the poll after it raises the termination.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &action, &previous[i]);
}

TerminationSignals::~TerminationSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &previous[i], nullptr);
}

bool TerminationSignals::Arrived() {
  return arrived.load(std::memory_order_relaxed);
}

void TerminationSignals::Forget() {
  arrived.store(false, std::memory_order_relaxed);
}

}  // namespace platform
