#pragma once

#include <cstdint>

namespace app {
struct App;
}
namespace trackers {
class Tracker;
}
namespace tools {

// What the gestures share. Each gesture (confirm twice, two phases, a
// chain, the spiral's handles) is the one copy of its state machine; a tool
// supplies only its actions.

// The colour in which every gesture's outline is XORed.
inline constexpr std::int16_t kOutlineColour = 7;

// What a gesture does once the tool's final action has run: it ends at the
// idle state, or stays in the state in which the action ran, so that the
// next press can repeat it.
enum class AfterAction { End, Repeat };

// Whether a gesture's step waits for the release of all buttons before it
// returns. Most do, so that one press makes one step.
enum class Release { Wait, DontWait };

// The first step of every gesture: the press anchors both corners of the
// tracker at the pointer and the outline follows it from the next pass on.
// Nothing is drawn while the tracker is hidden.
void Anchor(app::App& app, trackers::Tracker& tracker, int x, int y);

// The main loop's following step: while the gesture follows the pointer,
// the outline moves with it inside the canvas window and is hidden outside.
void FollowPointer(app::App& app, int x, int y);

}  // namespace tools
