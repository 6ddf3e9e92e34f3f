#pragma once

#include <string>

namespace app {
struct App;
}

namespace files {

// The load button: choose a file, then load it as LoadChosenPicture does.
void LoadButton(app::App& app);

// A file the user chose to load in place of the picture (a DOS name, from
// the load button's chooser or dropped on the window): the question whether
// to save the picture first (CANCELAR loads nothing, SI saves it), then the
// load; the name label and the title then show the loaded file's full name.
void LoadChosenPicture(app::App& app, const std::string& name);

// Reads the PCX file `work_name` into the picture: a 640 x 480 file
// replaces it, a smaller one is placed by the user and pasted; its colours
// become the screen's. The canvas window then shows band 0, the current
// tracker keeping its place on the picture. `work_name` is emptied when
// nothing was loaded: not found or unreadable ("IMPOSIBLE CARGAR", nothing
// changed), refused ("FORMATO INCORRECTO"), or the placement cancelled.
void LoadPicture(app::App& app, std::string& work_name);

// The picture named when the program was started (a DOS name), loaded as
// the load button would, without the save question since nothing is drawn
// yet: a smaller one asks for its place, a refused one says so over the
// empty picture, and the name label and the title then show its name.
void OpenPicture(app::App& app, const std::string& name);

}  // namespace files
