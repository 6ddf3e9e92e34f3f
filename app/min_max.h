#pragma once

#include <cstdint>
#include <utility>

namespace app {

inline std::int16_t MinOf(std::int16_t a, std::int16_t b) {
  return a < b ? a : b;
}
inline std::int16_t MaxOf(std::int16_t a, std::int16_t b) {
  return a > b ? a : b;
}

// Exchanges the two so that afterwards a <= b.
template <typename T>
void OrderPair(T& a, T& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace app
