#pragma once

#include "app/trackers/tracker.h"

namespace trackers {

// The clippings' stretch mode: the source rectangle and, once the second
// phase has begun, the target rectangle (sx1, sy1)-(sx2, sy2), whose second
// corner then follows the pointer instead of the first rectangle's.
class TwoRectTracker final : public Tracker {
 public:
  using Tracker::Tracker;
  void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2, std::int16_t new_y2,
           std::int16_t new_colour) override;
  void Draw() override;
  void Track(std::int16_t x, std::int16_t y) override;
  void Shift(std::int16_t dx, std::int16_t dy) override;

  // Begins the target rectangle as the single point (x, y), unless it exists
  // already. Keeps the outline on the screen if it is there.
  void StartSecond(std::int16_t x, std::int16_t y);
  // Drops the target rectangle; the pointer moves the source corner again.
  void DropSecond();

  std::int16_t sx1 = 0;
  std::int16_t sy1 = 0;
  std::int16_t sx2 = 0;
  std::int16_t sy2 = 0;
  std::int16_t second = 0;  // 1 while the target rectangle exists
};

}  // namespace trackers
