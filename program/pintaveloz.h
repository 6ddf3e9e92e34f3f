#pragma once

#include "platform/machine.h"

namespace app {

// The whole run of PINTAVELOZ on a machine; gives the exit code.
int RunPintaveloz(platform::Machine machine);

}  // namespace app
