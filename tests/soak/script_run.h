#pragma once

#include "platform/scripted/script.h"
#include "tests/soak/outcome.h"
#include "tests/support/scenario.h"

namespace soak {

// Runs the real start-up and main loop on the scripted machine, drive C:
// the given folder, until the script ends or the user leaves, checking
// after every pass of the main loop what must hold while it is idle:
// - the pointer is visible (the driver's counter at 0) and the screen
//   viewport is set: every handler undoes its hides and its canvas viewport;
// - every row of video memory that changed was marked changed, so the
//   window would show it;
// - a pass that moved the pointer or pressed in the canvas window left the
//   control panel as it was, but for the readout label and, while the
//   magnifier is the tool, its zoom panel: canvas tools draw inside the
//   canvas window only;
// - the settings hold values of their ranges;
// - nothing was written on the console's error stream (the run-time's
//   reports of a fatal error).
// Runs in this process: a fault that kills it kills the caller too (see
// isolated_run.h).
Outcome RunScript(const platform::Script& script, const testing_support::TempFolder& folder);

}  // namespace soak
