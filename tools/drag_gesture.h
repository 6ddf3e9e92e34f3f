#pragma once

namespace app {
struct App;
}
namespace trackers {
class Tracker;
}
namespace tools {

// What a rectangle-type tool does once its shape is confirmed, reading the
// tracker's fields. It may set the drag state to go on (3); otherwise the
// gesture ends at 0.
using TrackerAction = void (*)(app::App& app, trackers::Tracker& tracker);

// One canvas press of the drag gesture with which boxes, circles, text,
// effects and greys fix a shape: the first left press anchors the current
// tracker, the second holds it, a third acts; a right press instead of the
// second cancels and instead of the third lets the outline follow again.
// Waits for the release, so one press makes one step.
void DragGesture(app::App& app, int x, int y, int buttons, TrackerAction action);

// The main loop's following step: while the gesture follows the pointer,
// the outline moves with it inside the canvas window and is hidden outside.
void FollowPointer(app::App& app, int x, int y);

}  // namespace tools
