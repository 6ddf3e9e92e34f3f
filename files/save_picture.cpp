#include "files/save_picture.h"

#include "app/app.h"

namespace files {

// Saving comes with the file chooser and the area selection.
void SaveButton(app::App&) {}
void SavePicture(app::App&) {}

}  // namespace files
