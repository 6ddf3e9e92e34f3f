#pragma once

#include <string>

#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

// The control panel as the program draws it at start-up, drawn by the
// program's own panel code offscreen with the icon sheet read by the
// program's own loader from the folder given: the screen rows of the panel
// as palette indexes. Fails with the loader's report.
Result<Picture> DrawProgramPanel(const std::string& iconos_folder);

}  // namespace assets
