#pragma once

#include <string_view>

#include "app/app.h"

namespace dialogs {

// The answers of a message box: the number of the button pressed.
inline constexpr int kAnswerSi = 1;
inline constexpr int kAnswerNo = 2;
inline constexpr int kAnswerCancel = 3;

// Shows a one-line message with the buttons "  SI" (always), "  NO" (when
// `buttons` is 2 or more) and "CANCEL" (when it is 3 or more), waits until
// either mouse button goes down on a shown button, puts back the screen
// beneath and answers that button's number. Presses elsewhere are ignored;
// the release is not awaited. The pointer's visibility is as it was.
int MessageBox(app::App& app, std::string_view message, int buttons);

}  // namespace dialogs
