#pragma once

#include <cstdint>

namespace trackers {

// The values of the drag state that every tracker-using tool shares. The
// value 1 is never used.
enum class DragState : std::int16_t {
  kDragIdle = 0,             // no gesture under way
  kDragFollowing = 2,        // the current tracker follows the pointer
  kDragHeld = 3,             // the tracker stays and waits for confirmation
  kDragSecondFollowing = 4,  // a second phase follows the pointer (clippings)
  kDragSecondHeld = 5,       // the second phase waits for confirmation
};
using enum DragState;

// True in the states in which the main loop moves the current tracker.
inline bool DragFollows(DragState drag_state) {
  return drag_state == kDragFollowing || drag_state == kDragSecondFollowing;
}

}  // namespace trackers
