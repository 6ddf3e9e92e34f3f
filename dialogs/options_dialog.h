#pragma once

namespace app {
struct App;
}

namespace dialogs {

// "ELIGE OPCIONES": one row of option icons per option, the current choice
// of each row marked. Every click on an icon changes the choice at once;
// "  SI" closes. The choices travel through the option block of the
// application state.
void ChooseOptions(app::App& app, int first_icon, int rows);

}  // namespace dialogs
