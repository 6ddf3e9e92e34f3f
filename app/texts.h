#pragma once

#include <string>
#include <string_view>

namespace app {

// The program's own texts, in code page 437 (\xA2 is ó, \xA0 á, \xA8 ¿).
inline constexpr std::string_view kNoMouse = "Rat\xA2n no presente";
inline constexpr std::string_view kVgaNeeded = "Se necesita una VGA para funcionar correctamente";
inline constexpr std::string_view kGraphicsCardError =
    "Error en la tarjeta gr\xA0"
    "fica";

inline std::string WindowTitle(std::string_view picture_name) {
  return "PINTAVELOZ - " + std::string(picture_name);
}

}  // namespace app
