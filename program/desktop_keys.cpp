#include "program/desktop_keys.h"

namespace program {
namespace {

using app::layout::Button;

// Ctrl with a letter, as the console delivers it.
constexpr unsigned char Ctrl(char letter) {
  return static_cast<unsigned char>(letter - 'A' + 1);
}

}  // namespace

std::optional<Button> DesktopKeyButton(unsigned char key) {
  switch (key) {
    case Ctrl('S'):
      return Button::Save;
    case Ctrl('O'):
      return Button::Load;
    case Ctrl('P'):
      return Button::Print;
    case Ctrl('Z'):
      return Button::Undo;
    case Ctrl('Q'):
      return Button::Exit;
    default:
      return std::nullopt;
  }
}

std::optional<Button> TakeDesktopKey(platform::Keyboard& keyboard) {
  while (keyboard.KeyWaiting()) {
    const unsigned char key = keyboard.ReadKey();
    // An extended key's scan code is no control character.
    if (key == 0) {
      if (keyboard.KeyWaiting()) keyboard.ReadKey();
      continue;
    }
    if (const std::optional<Button> button = DesktopKeyButton(key)) return button;
  }
  return std::nullopt;
}

}  // namespace program
