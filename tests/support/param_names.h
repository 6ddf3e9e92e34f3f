#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// A test name made of words ("short row" -> "ShortRow"): what GoogleTest
// shows for a case of a table, instead of the bytes of its parameter.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool upper = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name.empty() ? "Case" : name;
}

inline const char* WriteModeName(int mode) {
  return mode == 0 ? "Copy" : "Xor";
}

inline const char* ThicknessName(int thickness) {
  return thickness == 3 ? "Thick" : "Thin";
}

}  // namespace testing_support
