#pragma once

namespace app {
struct App;
}

namespace files {

// The load button: choose a file, offer to save the picture first, load.
void LoadButton(app::App& app);

}  // namespace files
