#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/vga.h"

namespace platform {

// One pixel of four planes in the layout of video memory: 80 bytes a row,
// bit 7 the leftmost pixel, plane k bit k of the palette index. The same
// layout holds the screen and the picture's off-screen planes.
using PlanePointers = std::array<std::uint8_t*, kPlaneCount>;
using ConstPlanePointers = std::array<const std::uint8_t*, kPlaneCount>;

inline std::size_t PlanarOffset(int x, int y) {
  return static_cast<std::size_t>(y) * kBytesPerRow + static_cast<std::size_t>(x / 8);
}
inline std::uint8_t PlanarMask(int x) {
  return static_cast<std::uint8_t>(0x80 >> (x % 8));
}

inline int GetPlanarPixel(const ConstPlanePointers& planes, int x, int y) {
  const std::size_t offset = PlanarOffset(x, y);
  const std::uint8_t mask = PlanarMask(x);
  int colour = 0;
  for (int k = 0; k < kPlaneCount; ++k) {
    if (planes[k][offset] & mask) colour |= 1 << k;
  }
  return colour;
}

inline void SetPlanarPixel(const PlanePointers& planes, int x, int y, int colour) {
  const std::size_t offset = PlanarOffset(x, y);
  const std::uint8_t mask = PlanarMask(x);
  for (int k = 0; k < kPlaneCount; ++k) {
    std::uint8_t& byte = planes[k][offset];
    byte = (colour >> k) & 1 ? static_cast<std::uint8_t>(byte | mask)
                             : static_cast<std::uint8_t>(byte & ~mask);
  }
}

inline ConstPlanePointers PlanesOf(const Vga& vga) {
  return {vga.PlaneData(0), vga.PlaneData(1), vga.PlaneData(2), vga.PlaneData(3)};
}
inline PlanePointers PlanesOf(Vga& vga) {
  return {vga.PlaneData(0), vga.PlaneData(1), vga.PlaneData(2), vga.PlaneData(3)};
}
inline ConstPlanePointers PlanesOf(const std::array<Plane, kPlaneCount>& planes) {
  return {planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data()};
}
inline PlanePointers PlanesOf(std::array<Plane, kPlaneCount>& planes) {
  return {planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data()};
}

}  // namespace platform
