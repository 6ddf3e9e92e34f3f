#pragma once

#include <functional>
#include <vector>

#include "platform/scripted/script.h"

namespace soak {

using Steps = std::vector<platform::ScriptStep>;
// True when the candidate still shows the failure.
using StillFails = std::function<bool(const Steps&)>;

// The shortest script found that still fails: delta debugging over the
// steps (chunks removed, halving their size until single steps), then
// every hold shortened and every key burst cut down, over and over until
// nothing more can go. Stops after the given number of tries of the
// predicate, keeping the shortest failing script so far.
Steps Minimise(Steps steps, const StillFails& still_fails, int most_tries);

}  // namespace soak
