#include "platform/sdl/key_translation.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// PC scan codes of the keys that arrive as 0 followed by the code.
std::optional<int> ExtendedScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return kScanUp;
    case SDLK_DOWN:
      return kScanDown;
    case SDLK_LEFT:
      return kScanLeft;
    case SDLK_RIGHT:
      return kScanRight;
    case SDLK_HOME:
      return 71;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_END:
      return 79;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F11:
      return 133;
    case SDLK_F12:
      return 134;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + (key - SDLK_F1);
  return std::nullopt;
}

}  // namespace

std::string KeyDownBytes(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const Uint16 mod = event.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL;
  const bool alt = mod & KMOD_ALT;
  if (const auto scan = ExtendedScanCode(key)) {
    return std::string{'\0', static_cast<char>(*scan)};
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return alt ? std::string{} : std::string(1, static_cast<char>(kKeyEnter));
    case SDLK_BACKSPACE:
      return std::string(1, static_cast<char>(ctrl ? kKeyCtrlBackspace : kKeyBackspace));
    case SDLK_ESCAPE:
      return std::string(1, static_cast<char>(kKeyEscape));
    case SDLK_TAB:
      return std::string(1, '\t');
    default:
      break;
  }
  // Ctrl with a letter gives the control character, as at the DOS prompt;
  // text input delivers no character for it.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  return {};
}

std::string TextInputBytes(const char* utf8) {
  std::string out;
  std::string_view text(utf8);
  // Convert each character on its own so one foreign letter drops only itself.
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    if (const auto bytes = Utf8ToCp437(text.substr(i, length))) out += *bytes;
    i += length;
  }
  return out;
}

}  // namespace platform
