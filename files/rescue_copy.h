#pragma once

#include <string>

namespace app {
struct App;
}

namespace files {

// When the system ends the run (SIGTERM, SIGHUP, SIGINT), a picture changed
// since it was last saved or loaded is written as a PCX file in the current
// folder under a name that replaces nothing: RESCATE.PCX, else RESCATE1.PCX,
// RESCATE2.PCX and on. The console says where it went, by its DOS name and
// its host path, or that it could not be written. A picture never drawn on
// writes nothing. Called with the graphics still open, every dialog unwound
// and the canvas on the screen.
void WriteRescueCopy(app::App& app);

// The first of RESCATE.PCX, RESCATE1.PCX, ... that names no entry of the
// current folder; empty when the folder cannot be searched or all are taken.
std::string FreeRescueName(app::App& app);

}  // namespace files
