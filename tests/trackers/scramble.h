#pragma once

#include <random>

#include "app/trackers/tracker_set.h"

namespace trackers::testing {

inline constexpr TrackerKind kAllKinds[] = {
    TrackerKind::Rect,    TrackerKind::Square,  TrackerKind::Line,
    TrackerKind::Circle,  TrackerKind::TwoRect, TrackerKind::RectCopy,
    TrackerKind::Polygon, TrackerKind::Spiral,  TrackerKind::Ellipse,
};

const char* KindName(TrackerKind kind);

// Puts the tracker in a random state of its own kind: a start point, some
// pointer moves, and the kind's own operations (second rectangle, copy,
// further polygon points, spiral modes). Coordinates reach beyond the canvas
// window on every side.
void Scramble(TrackerSet& trackers, TrackerKind kind, std::mt19937& random);

// A small shape well inside the canvas window, with colour 10.
void PlaceInside(TrackerSet& trackers, TrackerKind kind);

}  // namespace trackers::testing
