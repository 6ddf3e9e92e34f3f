/*
 * Keeps an outline's shape and its on-screen state in step. Show and Hide draw only when the
 * visible flag is about to change, since one Draw too many would reverse the picture. The Visibly
 * calls wrap the virtual Set, Track or Shift between two draws, so a derived shape needs to supply
 * only the geometry and Draw.
 */
#include "app/trackers/tracker.h"

namespace trackers {

void Tracker::Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                  std::int16_t new_y2, std::int16_t new_colour) {
  x1 = new_x1;
  y1 = new_y1;
  x2 = new_x2;
  y2 = new_y2;
  colour = new_colour;
}

void Tracker::Track(std::int16_t x, std::int16_t y) {
  x2 = x;
  y2 = y;
}

void Tracker::Shift(std::int16_t dx, std::int16_t dy) {
  x1 = static_cast<std::int16_t>(x1 + dx);
  x2 = static_cast<std::int16_t>(x2 + dx);
  y1 = static_cast<std::int16_t>(y1 + dy);
  y2 = static_cast<std::int16_t>(y2 + dy);
}

void Tracker::Show() {
  if (!visible) Draw();
  visible = true;
}

void Tracker::Hide() {
  if (visible) Draw();
  visible = false;
}

void Tracker::SetVisibly(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                         std::int16_t new_y2, std::int16_t new_colour) {
  // This draw must come before Set: XOR erases only with the old corners and the old colour.
  DrawIfVisible();
  Set(new_x1, new_y1, new_x2, new_y2, new_colour);
  DrawIfVisible();
}

void Tracker::TrackVisibly(std::int16_t x, std::int16_t y) {
  DrawIfVisible();
  Track(x, y);
  DrawIfVisible();
}

void Tracker::ShiftVisibly(std::int16_t dx, std::int16_t dy) {
  DrawIfVisible();
  Shift(dx, dy);
  DrawIfVisible();
}

graphics::Graphics& Tracker::BeginOutline() {
  graphics_.setwritemode(graphics::WriteMode::Xor);
  graphics_.setcolor(colour);
  graphics_.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  return graphics_;
}

}  // namespace trackers
