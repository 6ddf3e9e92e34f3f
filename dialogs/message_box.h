#pragma once

#include <string_view>

#include "app/app.h"

namespace dialogs {

// The button the user pressed.
enum class Answer { Si, No, Cancel };

// The buttons a message box shows: "  SI" always, "  NO" and "CANCEL" when
// asked for.
enum class MessageButtons { Si, SiNo, SiNoCancel };

// Shows a one-line message with its buttons, waits until either mouse
// button goes down on a shown button, puts back the screen beneath and
// answers that button. Presses elsewhere are ignored; the release is not
// awaited. The pointer's visibility is as it was.
Answer MessageBox(app::App& app, std::string_view message, MessageButtons buttons);

// A message box whose answering press is waited out, so that it reaches
// nothing beneath the box.
Answer Ask(app::App& app, std::string_view message, MessageButtons buttons);

}  // namespace dialogs
