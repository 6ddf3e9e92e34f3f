#pragma once

#include <optional>

#include "app/panel_layout.h"
#include "platform/keyboard.h"

namespace program {

// The keys a desktop user tries first, each a left click on its button:
// Ctrl+S the save button, Ctrl+O the load button, Ctrl+P the print button,
// Ctrl+Z the undo button, Ctrl+Q the exit button. The console gives Ctrl
// with a letter as its control character.
std::optional<app::layout::Button> DesktopKeyButton(unsigned char key);

// The main loop's keyboard: reads the waiting bytes up to the first desktop
// key and answers its button; other keys are dropped, as every text entry
// drops what waited before it. The text tool and the name fields read
// their keys in loops of their own, so nothing they type reaches this one.
std::optional<app::layout::Button> TakeDesktopKey(platform::Keyboard& keyboard);

}  // namespace program
