#pragma once

namespace app {
struct App;
}

namespace dialogs {

// The palette editor: three sliders on the colour register of the
// foreground colour; "  SI" ends it.
void EditPalette(app::App& app);

}  // namespace dialogs
