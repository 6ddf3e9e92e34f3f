#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/panel_layout.h"

namespace soak {

// How one script's run ended. Clean, Left and Terminated are the normal
// ends: the script ran out, the user left the program through the exit
// flow, or the system ended it.
enum class Verdict {
  Clean,
  Left,
  Terminated,
  StartUpFailed,
  Exception,  // anything but the script's end escaped the program
  Stuck,      // the program polled the pointer without ever reading the buttons
  Invariant,  // a check between passes of the main loop failed
  Crash,      // the run died: a sanitizer report, a signal, an exit
  Hang,       // no end within the time allowed
};
std::string_view VerdictName(Verdict verdict);

// What the run did, for the totals.
struct RunCounts {
  std::uint64_t steps = 0;   // script steps the program took
  std::uint64_t passes = 0;  // passes of the main loop
  // Presses on each icon button, in the layout's order; a held button
  // counts once.
  std::array<std::uint64_t, app::layout::kButtonCount> button_presses{};
};

struct Outcome {
  Verdict verdict = Verdict::Clean;
  // What failed, the same each time the same fault shows; details such as
  // coordinates and counts go in detail.
  std::string rule;
  std::string detail;
  RunCounts counts;

  bool IsFinding() const {
    return verdict != Verdict::Clean && verdict != Verdict::Left && verdict != Verdict::Terminated;
  }
  // Two runs failing with the same signature show the same fault.
  std::string Signature() const;
};

// Through a pipe from the run's process to the one watching it.
std::string Serialise(const Outcome& outcome);
std::optional<Outcome> Deserialise(std::string_view text);

}  // namespace soak
