#pragma once

#include "app/app.h"

namespace app {

// The system ends the run (logout, shutdown, kill, Ctrl+C): nobody may be
// there to answer the exit questions, so the program keeps what it can of
// an unsaved picture before it leaves graphics mode. Called with the
// graphics still open and every dialog already unwound.
void WriteRescueCopy(App& app);

}  // namespace app
