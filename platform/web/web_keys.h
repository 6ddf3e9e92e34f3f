#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Modifier bits of a key event, as the page passes them.
inline constexpr int kWebKeyCtrl = 1;
inline constexpr int kWebKeyAlt = 2;

// The console's bytes for a browser key press: `key` is the event's key
// value in UTF-8 (a character, or a name such as "ArrowUp"). Printable
// characters arrive in code page 437 through the desktop's translation,
// extended keys as 0 and the PC scan code. Nothing when the console has no
// byte for the key (the page then leaves it to the browser).
std::optional<std::string> WebKeyBytes(std::string_view key, int modifiers);

}  // namespace platform
