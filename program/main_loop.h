#pragma once

#include "app/app.h"

namespace app {

// The main loop: polls the mouse and hands every change to the handlers,
// until the quit flag is set.
void RunMainLoop(App& app);

// One pass of the loop; false when the loop is to end.
bool MainLoopPass(App& app);

}  // namespace app
