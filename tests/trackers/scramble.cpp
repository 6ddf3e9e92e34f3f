/*
 * Brings trackers into varied states for tests by calling their own methods, as a user's pointer
 * would, instead of writing their fields. Scramble draws each choice from the caller's generator,
 * while PlaceInside uses fixed coordinates. Both begin with Set, which drops what an earlier state
 * left behind, and then take the steps special to the kind.
 */
#include "tests/trackers/scramble.h"

namespace trackers::testing {
namespace {

// Both bounds are inclusive and must fit in 16 bits.
std::int16_t Between(std::mt19937& random, int low, int high) {
  return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}
std::int16_t AnyX(std::mt19937& random) {
  return Between(random, -80, 720);
}
std::int16_t AnyY(std::mt19937& random) {
  return Between(random, -80, 380);
}

}  // namespace

const char* KindName(TrackerKind kind) {
  switch (kind) {
    case TrackerKind::Rect:
      return "rect";
    case TrackerKind::Square:
      return "square";
    case TrackerKind::Line:
      return "line";
    case TrackerKind::Circle:
      return "circle";
    case TrackerKind::TwoRect:
      return "two-rect";
    case TrackerKind::RectCopy:
      return "rect-copy";
    case TrackerKind::Polygon:
      return "polygon";
    case TrackerKind::Spiral:
      return "spiral";
    case TrackerKind::Ellipse:
      return "ellipse";
  }
  return "?";
}

void Scramble(TrackerSet& trackers, TrackerKind kind, std::mt19937& random) {
  Tracker& tracker = trackers.Get(kind);
  // Colour 0 is left out because XOR with it changes no pixel.
  const auto colour = Between(random, 1, 15);
  tracker.Set(AnyX(random), AnyY(random), AnyX(random), AnyY(random), colour);
  const int moves = Between(random, 0, 3);
  for (int i = 0; i < moves; ++i) tracker.Track(AnyX(random), AnyY(random));
  switch (kind) {
    case TrackerKind::TwoRect:
      // Two of the three values enter the second phase, where Track moves the target corner.
      if (Between(random, 0, 2) != 0) {
        trackers.TwoRect().StartSecond(AnyX(random), AnyY(random));
        trackers.TwoRect().Track(AnyX(random), AnyY(random));
      }
      break;
    case TrackerKind::RectCopy:
      if (Between(random, 0, 2) != 0) {
        trackers.RectCopy().ToggleCopy();
        trackers.RectCopy().Track(AnyX(random), AnyY(random));
      }
      break;
    case TrackerKind::Polygon: {
      // Set leaves two points, so the chain ends with 2 to 10, well under kMaxPolygonPoints.
      const int points = Between(random, 0, 8);
      for (int i = 0; i < points; ++i) {
        trackers.Polygon().AddPoint();
        trackers.Polygon().Track(AnyX(random), AnyY(random));
      }
      break;
    }
    case TrackerKind::Spiral:
      for (int mode = 0; mode < 4; ++mode) {
        // Keep the radii small enough that some of the diagram stays in view.
        trackers.Spiral().Track(Between(random, -60, 700), Between(random, -60, 360));
        trackers.Spiral().NextMode();
      }
      // The count is drawn once, and the extra steps vary the mode the spiral ends in.
      for (int i = Between(random, 0, 3); i > 0; --i) trackers.Spiral().NextMode();
      break;
    default:
      break;
  }
}

void PlaceInside(TrackerSet& trackers, TrackerKind kind) {
  Tracker& tracker = trackers.Get(kind);
  tracker.Set(100, 80, 100, 80, 10);
  // For the circle this gives radius 60, the larger of 60 and 50, so it spans x 40 to 160 and y 20
  // to 140.
  tracker.Track(160, 130);
  if (kind == TrackerKind::Polygon) {
    // The new point starts at (160, 130), and Track then moves it, giving (100, 80), (160, 130),
    // (120, 150).
    trackers.Polygon().AddPoint();
    trackers.Polygon().Track(120, 150);
  }
}

}  // namespace trackers::testing
