#pragma once

#include <cstdint>

#include "graphics/graphics.h"

namespace trackers {

// A rubber-band outline on the canvas window. It is drawn in XOR, so the same
// `Draw` shows it and takes it off again; nothing is saved under it.
// Coordinates are canvas coordinates.
class Tracker {
 public:
  explicit Tracker(graphics::Graphics& graphics) : graphics_(graphics) {}
  virtual ~Tracker() = default;
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  // Stores the shape; draws nothing.
  virtual void Set(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                   std::int16_t new_y2, std::int16_t new_colour);
  // XORs the outline once in the tracker's colour; `visible` is not touched.
  virtual void Draw() = 0;
  // Adapts the shape to the pointer at (x, y); draws nothing.
  virtual void Track(std::int16_t x, std::int16_t y);
  // Moves the whole shape; draws nothing.
  virtual void Shift(std::int16_t dx, std::int16_t dy);

  void Show();
  void Hide();
  // Set, Track and Shift that keep the outline on the screen if it is there.
  void SetVisibly(std::int16_t new_x1, std::int16_t new_y1, std::int16_t new_x2,
                  std::int16_t new_y2, std::int16_t new_colour);
  void TrackVisibly(std::int16_t x, std::int16_t y);
  void ShiftVisibly(std::int16_t dx, std::int16_t dy);

  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
  std::int16_t colour = 0;
  bool visible = false;

 protected:
  // XOR write mode, the tracker's colour, a solid line one pixel wide.
  graphics::Graphics& BeginOutline();
  // Around a change of the shape: the first call takes a visible outline off
  // the screen, the second puts it back at the new place.
  void DrawIfVisible() {
    if (visible) Draw();
  }

  graphics::Graphics& graphics_;
};

}  // namespace trackers
