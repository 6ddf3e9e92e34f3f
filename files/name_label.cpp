#include "files/name_label.h"

#include "app/app.h"

namespace files {

// Naming comes with the file chooser.
void NameLabelClick(app::App&) {}

}  // namespace files
