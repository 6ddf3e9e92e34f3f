// The page's key presses become the console's bytes as on the desktop:
// letters in code page 437, extended keys as 0 and the scan code, the
// control keys, and nothing for what stays the browser's (its shortcuts,
// F11, a letter with no code page 437 form). Built with Emscripten and run
// in node; no GoogleTest there, so a table and a count of failures.
#include "platform/web/web_keys.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using platform::kWebKeyAlt;
using platform::kWebKeyCtrl;

struct KeyCase {
  const char* what;
  std::string_view key;
  int modifiers;
  std::optional<std::string> bytes;
};

const KeyCase kCases[] = {
    {"a plain letter", "a", 0, std::string("a")},
    {"a capital", "A", 0, std::string("A")},
    {"ene in code page 437", "\xC3\xB1", 0, std::string("\xA4")},
    {"a acute in code page 437", "\xC3\xA1", 0, std::string("\xA0")},
    {"turned question mark", "\xC2\xBF", 0, std::string("\xA8")},
    {"turned exclamation mark", "\xC2\xA1", 0, std::string("\xAD")},
    {"no code page 437 form (euro)", "\xE2\x82\xAC", 0, std::nullopt},
    {"up arrow", "ArrowUp", 0, std::string("\0\x48", 2)},
    {"left arrow", "ArrowLeft", 0, std::string("\0\x4B", 2)},
    {"delete", "Delete", 0, std::string("\0\x53", 2)},
    {"F1", "F1", 0, std::string("\0\x3B", 2)},
    {"F10", "F10", 0, std::string("\0\x44", 2)},
    {"F11 stays the browser's full screen", "F11", 0, std::nullopt},
    {"Enter", "Enter", 0, std::string("\r")},
    {"Alt+Enter is no key", "Enter", kWebKeyAlt, std::nullopt},
    {"Backspace", "Backspace", 0, std::string("\b")},
    {"Ctrl+Backspace", "Backspace", kWebKeyCtrl, std::string("\x7F")},
    {"Escape", "Escape", 0, std::string("\x1B")},
    {"Ctrl+S", "s", kWebKeyCtrl, std::string("\x13")},
    {"Ctrl+Shift+Z", "Z", kWebKeyCtrl, std::string("\x1A")},
    {"Alt with a letter stays the browser's", "f", kWebKeyAlt, std::nullopt},
    {"AltGr types its character", "@", kWebKeyCtrl | kWebKeyAlt, std::string("@")},
    {"a modifier alone", "Shift", 0, std::nullopt},
    {"a key name of one letter's length is still a name", "Dead", 0, std::nullopt},
};

std::string Shown(const std::optional<std::string>& bytes) {
  if (!bytes) return "nothing";
  std::string text;
  for (const char byte : *bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
    text += hex;
  }
  return text;
}

}  // namespace

int main() {
  int failures = 0;
  for (const KeyCase& c : kCases) {
    const auto bytes = platform::WebKeyBytes(c.key, c.modifiers);
    if (bytes != c.bytes) {
      std::printf("FAIL %s: %s instead of %s\n", c.what, Shown(bytes).c_str(),
                  Shown(c.bytes).c_str());
      ++failures;
    }
  }
  std::printf("%d of %zu key cases wrong\n", failures, std::size(kCases));
  return failures == 0 ? 0 : 1;
}
