#pragma once

namespace app {
struct App;
}

namespace files {

// A click on the name label: the picture is given a new name.
void NameLabelClick(app::App& app);

}  // namespace files
