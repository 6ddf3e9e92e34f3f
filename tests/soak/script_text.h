#pragma once

#include <string>
#include <vector>

#include "platform/scripted/script.h"

namespace soak {

// A script built from steps.
platform::Script ToScript(const std::vector<platform::ScriptStep>& steps);

// The steps as the C++ that builds them, Script().Move(...).Click(...),
// ready to paste into a scenario test (with std::literals in scope, for the
// key bursts' string view literals); one call a line. A drop of one of
// the soak's own files names it in a TempFolder called folder that
// PrepareDropFiles filled.
std::string ScriptAsCode(const std::vector<platform::ScriptStep>& steps);

}  // namespace soak
