#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace widgets {

// Widget texts hold at most 255 characters; a longer one is cut there.
inline constexpr std::size_t kMostTextLength = 255;

inline std::string WidgetText(std::string_view text) {
  return std::string(text.substr(0, kMostTextLength));
}

}  // namespace widgets
