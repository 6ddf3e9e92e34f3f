#pragma once

#include "app/trackers/tracker.h"

namespace trackers {

// The clippings' copy modes: the source rectangle and, while `copying` is 1,
// a rectangle of the same size whose lower-right corner (cx, cy) then follows
// the pointer: where the copy will land.
class RectCopyTracker final : public Tracker {
 public:
  using Tracker::Tracker;
  void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2, std::int16_t new_y2,
           std::int16_t new_colour) override;
  void Draw() override;
  void Track(std::int16_t x, std::int16_t y) override;
  void Shift(std::int16_t dx, std::int16_t dy) override;

  // Starts the copy over the source rectangle, or drops it. Keeps the outline
  // on the screen if it is there.
  void ToggleCopy();

  std::int16_t cx = 0;
  std::int16_t cy = 0;
  std::int16_t copying = 0;  // 1 while the copy is shown
};

}  // namespace trackers
