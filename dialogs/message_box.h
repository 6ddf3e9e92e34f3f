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
// button goes down on a shown button, or a key answers, puts back the
// screen beneath and answers that button. Enter, S and s answer SI; N and n
// answer NO where it is shown; Escape answers CANCEL where it is shown,
// else NO where it is shown, else SI. Keys typed before the box showed are
// dropped. Presses elsewhere and other keys are ignored; the release is
// not awaited. The pointer's visibility is as it was.
Answer MessageBox(app::App& app, std::string_view message, MessageButtons buttons);

// A message box whose answering press is waited out, so that it reaches
// nothing beneath the box.
Answer Ask(app::App& app, std::string_view message, MessageButtons buttons);

}  // namespace dialogs
