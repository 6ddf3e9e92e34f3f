#include "dialogs/palette_editor.h"

#include "app/app.h"

namespace dialogs {

// The editor comes with its sliders.
void EditPalette(app::App&) {}

}  // namespace dialogs
