#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"

namespace program {

// The whole run of PINTAVELOZ on a machine; gives the exit code. A picture
// named at the start (a DOS name) is opened once the panel is drawn.
int RunPintaveloz(platform::Machine machine, const std::optional<std::string>& picture = {});

}  // namespace program
