#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generators/icons/picture.h"

namespace assets {

// The graphics library's getimage layout: two 16-bit little-endian words
// width - 1 and height - 1; then every pixel row as four bit planes, plane 0
// first (plane k holds bit k of the colour index), ((width + 7) / 8) bytes
// each with bit 7 the leftmost pixel and unused low bits 0; then two bytes
// of 0.
constexpr std::size_t ImageRecordSize(int width, int height) {
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  return 4 + row_bytes * 4 * static_cast<std::size_t>(height) + 2;
}
void AppendImageRecord(const Picture& picture, std::vector<std::uint8_t>& out);

}  // namespace assets
