#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/tool.h"

namespace app {

// What one tool keeps for the whole run: its options and what it keeps
// between passes of the main loop. Each tool derives its own in its own
// file; the core holds it without knowing what is in it.
struct ToolState {
  ToolState() = default;
  ToolState(const ToolState&) = delete;
  ToolState& operator=(const ToolState&) = delete;
  virtual ~ToolState() = default;
};

// The tools' states, one per descriptor, each made once through its
// descriptor when it is first reached and kept to the end of the run. A
// tool that keeps nothing gets an empty state.
class ToolStates {
 public:
  const ToolState& Of(const Tool& tool) const {
    for (const auto& [owner, state] : states_) {
      if (owner == &tool) return *state;
    }
    std::unique_ptr<ToolState> made =
        tool.make_state != nullptr ? tool.make_state() : std::make_unique<ToolState>();
    return *states_.emplace_back(&tool, std::move(made)).second;
  }
  ToolState& Of(const Tool& tool) { return const_cast<ToolState&>(std::as_const(*this).Of(tool)); }

 private:
  // A handful of tools: a short list is quicker than a map.
  mutable std::vector<std::pair<const Tool*, std::unique_ptr<ToolState>>> states_;
};

// A tool's hooks see their own state as the type their tool made.
template <typename State>
State& As(ToolState& state) {
  return static_cast<State&>(state);
}
template <typename State>
const State& As(const ToolState& state) {
  return static_cast<const State&>(state);
}

}  // namespace app
