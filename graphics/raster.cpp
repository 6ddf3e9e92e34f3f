// Inks and the visible rows: what the choke point in choke_points.h shares
// with the shapes.
#include "graphics/graphics.h"

namespace graphics {
namespace {

// Bit k of the colour selects the whole byte in plane k.
std::uint8_t PlaneByte(int colour, int k) {
  return (colour >> k) & 1 ? 0xFF : 0x00;
}

}  // namespace

SpanInk SolidInk(int colour) {
  SpanInk ink;
  for (int k = 0; k < platform::kPlaneCount; ++k) ink.fill[k] = PlaneByte(colour, k);
  return ink;
}

SpanInk PatternInk(const std::array<std::uint8_t, 8>& pattern, int colour, int screen_row) {
  SpanInk ink;
  const std::uint8_t bits = pattern[screen_row & 7];
  for (int k = 0; k < platform::kPlaneCount; ++k) ink.fill[k] = bits & PlaneByte(colour, k);
  return ink;
}

RowWindow Graphics::VisibleRows() const {
  return RowWindow{clip_.top - viewport_.top, clip_.bottom - viewport_.top};
}

}  // namespace graphics
