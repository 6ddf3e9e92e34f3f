#pragma once

#include <optional>

#include "app/app.h"

namespace program {

// Checks the machine, enters graphics mode and sets every start value.
// Gives the exit code when the program cannot start.
std::optional<int> StartUp(app::App& app);

// Back to text mode at the end of the run.
void ShutDown(app::App& app);

}  // namespace program
