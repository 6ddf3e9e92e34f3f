#pragma once

#include <cstdint>

#include "app/trackers/tracker.h"

namespace trackers {

// Which spiral parameter the pointer adjusts.
enum SpiralMode : std::int16_t {
  kSpiralCentre = 1,   // (x1, y1)
  kSpiralFixed = 2,    // R = x2, the radius of the fixed circle
  kSpiralRolling = 3,  // r = y2, the radius of the rolling circle
  kSpiralPen = 4,      // d, the pen's distance from the rolling circle's centre
};

// The spirals tool's diagram of its parameters, not the curve: the fixed
// circle of radius R around (x1, y1), the rolling circle of radius r always
// drawn 50 pixels to the right of that centre, and a 5 x 5 handle for the pen
// d pixels to the right of the rolling circle's centre.
class SpiralTracker final : public Tracker {
 public:
  // The rolling circle's drawn centre lies this far right of (x1, y1).
  static constexpr int kRollingOffset = 50;

  using Tracker::Tracker;
  // The centre and colour as given; R = 75, r = 50, d = 30 and the centre
  // follows the pointer.
  void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2, std::int16_t new_y2,
           std::int16_t new_colour) override;
  void Draw() override;
  // Changes the parameter that `mode` names.
  void Track(std::int16_t x, std::int16_t y) override;
  // Only the centre moves: the other parameters are sizes.
  void Shift(std::int16_t dx, std::int16_t dy) override;

  // Centre, R, r, d, then the centre again. Draws nothing.
  void NextMode();

  std::int16_t d = 30;
  std::int16_t mode = kSpiralCentre;
};

}  // namespace trackers
