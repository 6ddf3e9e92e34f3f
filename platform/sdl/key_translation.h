#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The bytes the DOS console would deliver for one SDL key press: empty when
// the key gives nothing (printable keys arrive through text input instead),
// one byte for control keys, 0 and the PC scan code for extended keys.
std::string KeyDownBytes(const SDL_KeyboardEvent& event);

// The CP437 bytes of one text input; characters outside CP437 are dropped.
std::string TextInputBytes(const char* utf8);

}  // namespace platform
