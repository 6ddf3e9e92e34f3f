#include "files/load_picture.h"

#include "app/app.h"

namespace files {

// Loading comes with the file chooser.
void LoadButton(app::App&) {}

}  // namespace files
