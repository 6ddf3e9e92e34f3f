/*
 * Extends the outline with a second rectangle, which the flag second switches on. Draw and Track
 * both consult the flag, so it may change on a visible outline only between an erasing and a
 * redrawing call.
 */
#include "app/trackers/two_rect_tracker.h"

namespace trackers {

void TwoRectTracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                         std::int16_t new_y2, std::int16_t new_colour) {
  Tracker::Set(new_x1, new_y1, new_x2, new_y2, new_colour);
  // The old sx and sy values stay, but Draw ignores them until StartSecond writes new ones.
  second = 0;
}

void TwoRectTracker::Draw() {
  graphics::Graphics& graphics = BeginOutline();
  graphics.rectangle(x1, y1, x2, y2);
  if (second == 1) graphics.rectangle(sx1, sy1, sx2, sy2);
}

void TwoRectTracker::Track(std::int16_t x, std::int16_t y) {
  if (second != 0) {
    sx2 = x;
    sy2 = y;
  } else {
    Tracker::Track(x, y);
  }
}

void TwoRectTracker::Shift(std::int16_t dx, std::int16_t dy) {
  Tracker::Shift(dx, dy);
  sx1 = static_cast<std::int16_t>(sx1 + dx);
  sx2 = static_cast<std::int16_t>(sx2 + dx);
  sy1 = static_cast<std::int16_t>(sy1 + dy);
  sy2 = static_cast<std::int16_t>(sy2 + dy);
}

void TwoRectTracker::StartSecond(std::int16_t x, std::int16_t y) {
  // Erases while second still has its old value; if the target already exists, the two draws
  // simply cancel out.
  DrawIfVisible();
  if (second == 0) {
    second = 1;
    sx1 = sx2 = x;
    sy1 = sy2 = y;
  }
  DrawIfVisible();
}

void TwoRectTracker::DropSecond() {
  DrawIfVisible();
  if (second == 1) second = 0;
  DrawIfVisible();
}

}  // namespace trackers
