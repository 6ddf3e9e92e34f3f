#pragma once

#include <string>

#include "pcx/outcome.h"
#include "pcx/planes.h"

namespace app {
struct App;
}

namespace files {

// The save button: a picture still called "SIN.NOMBRE" is named first.
void SaveButton(app::App& app);
// Saves the picture, whole or an area, under its name; from the save
// button, the exit question and the question before a load. A save that
// fails at any point leaves an old file of that name as it was and says
// "IMPOSIBLE DE GRABAR".
void SavePicture(app::App& app);

// Writes the area of the planes, with the screen's colours, as the file
// `name`, a PNG when the name ends in .PNG and a PCX otherwise, replacing a
// file of that name only when all of it was written (a symbolic link keeps
// leading to the new file, hard links keep their names together: the DOS
// layer's Create and Close place it). kOk or kWriteError.
pcx::PcxOutcome WritePictureFile(app::App& app, const std::string& name, const pcx::PcxArea& area);

}  // namespace files
