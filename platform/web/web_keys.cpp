#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// PC scan codes of the keys that arrive as 0 followed by the code. F11
// stays the browser's full screen, as it is the window's on the desktop.
constexpr std::array<std::pair<std::string_view, int>, 21> kExtendedKeys = {{
    {"ArrowUp", kScanUp},
    {"ArrowDown", kScanDown},
    {"ArrowLeft", kScanLeft},
    {"ArrowRight", kScanRight},
    {"Home", 71},
    {"PageUp", 73},
    {"End", 79},
    {"PageDown", 81},
    {"Insert", 82},
    {"Delete", 83},
    {"F1", 59},
    {"F2", 60},
    {"F3", 61},
    {"F4", 62},
    {"F5", 63},
    {"F6", 64},
    {"F7", 65},
    {"F8", 66},
    {"F9", 67},
    {"F10", 68},
    {"F12", 134},
}};

// True when the key value is one character, not a key's name.
bool OneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  return key.size() == length;
}

}  // namespace

std::optional<std::string> WebKeyBytes(std::string_view key, int modifiers) {
  const bool ctrl = (modifiers & kWebKeyCtrl) != 0;
  const bool alt = (modifiers & kWebKeyAlt) != 0;
  for (const auto& [name, scan] : kExtendedKeys) {
    if (key == name) return std::string{'\0', static_cast<char>(scan)};
  }
  if (key == "Enter") return alt ? std::nullopt : std::optional(std::string(1, kKeyEnter));
  if (key == "Backspace") return std::string(1, ctrl ? kKeyCtrlBackspace : kKeyBackspace);
  if (key == "Escape") return std::string(1, kKeyEscape);
  if (key == "Tab") return std::string(1, '\t');
  if (!OneCharacter(key)) return std::nullopt;
  // Ctrl with a letter gives the control character, as at the DOS prompt.
  if (ctrl && !alt && key.size() == 1) {
    const char letter = key[0];
    if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 1));
    if (letter >= 'A' && letter <= 'Z') return std::string(1, static_cast<char>(letter - 'A' + 1));
  }
  // The browser's own shortcuts keep Ctrl and Alt (AltGr types, though:
  // the browser reports it as Ctrl and Alt with the character typed).
  if (ctrl != alt) return std::nullopt;
  return Utf8ToCp437(key);
}

}  // namespace platform
