#pragma once

namespace app {
struct App;
}

namespace print {

// A left click on the print button: the picture, or an area of it, on the
// printer.
void PrintAction(app::App& app);

}  // namespace print
