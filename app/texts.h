#pragma once

#include <string>
#include <string_view>

#include "app/picture_change.h"

namespace app {

// The program's own texts, in code page 437 (\xA2 is ó, \xA0 á, \xA8 ¿).
inline constexpr std::string_view kNoMouse = "Rat\xA2n no presente";
inline constexpr std::string_view kVgaNeeded = "Se necesita una VGA para funcionar correctamente";
inline constexpr std::string_view kGraphicsCardError =
    "Error en la tarjeta gr\xA0"
    "fica";

// The load flow's question before a chosen file replaces the picture.
inline constexpr std::string_view kSaveBeforeLoading =
    "\xA8"
    "DESEA GRABAR EL DIBUJO ACTUAL?";

// The program's name, as the window's title ends.
inline constexpr std::string_view kProgramName = "PINTAVELOZ";

// The picture's part of the window's title: the name of its file without
// drive and folders, after a '*' while it holds changes no file keeps
// ("*CASA.PCX"); the window adds the program's name.
inline std::string WindowTitle(std::string_view picture_name, PictureChange change) {
  const std::size_t folders_end = picture_name.find_last_of(":\\");
  std::string_view file_name = picture_name;
  if (folders_end != std::string_view::npos && folders_end + 1 < picture_name.size()) {
    file_name = picture_name.substr(folders_end + 1);
  }
  return (change == PictureChange::Changed ? "*" : "") + std::string(file_name);
}

}  // namespace app
