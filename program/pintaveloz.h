#pragma once

#include "platform/machine.h"

namespace program {

// The whole run of PINTAVELOZ on a machine; gives the exit code.
int RunPintaveloz(platform::Machine machine);

}  // namespace program
