#pragma once

namespace app {
struct App;
}

namespace files {

// The save button: a picture still called "SIN.NOMBRE" is named first.
void SaveButton(app::App& app);
// Saves the picture, whole or an area, under its name.
void SavePicture(app::App& app);

}  // namespace files
