#pragma once

#include "tools/drag_gesture.h"

namespace tools {

// What a tool does once its shape is confirmed, reading the current
// tracker's fields, with the outline hidden. Repeat holds the outline again
// (the tool shows it), so that the next left press repeats the action.
using TrackerAction = AfterAction (*)(app::App& app, trackers::Tracker& tracker);

// One canvas press of the gesture with which boxes, circles, text, effects
// and greys fix a shape on the current tracker: the first left press
// anchors it, the second holds it, a third acts; a right press instead of
// the second cancels and instead of the third lets the outline follow
// again. Waits for the release, so one press makes one step.
void ConfirmTwiceGesture(app::App& app, int x, int y, int buttons, TrackerAction action);

}  // namespace tools
