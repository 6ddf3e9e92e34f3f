#pragma once

#include "platform/dos/dos_error.h"

namespace platform {

// The DOS error a failed host call stands for.
enum class HostCall { kOpen, kRead, kWrite };
DosError DosErrorFromErrno(int error_number, HostCall call);

}  // namespace platform
