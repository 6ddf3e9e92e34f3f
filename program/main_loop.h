#pragma once

#include "app/app.h"

namespace program {

// The main loop: polls the mouse and hands every change to the handlers,
// until the quit flag is set.
void RunMainLoop(app::App& app);

// One pass of the loop; false when the loop is to end.
bool MainLoopPass(app::App& app);

}  // namespace program
