#include "files/name_label.h"

#include "app/app.h"
#include "dialogs/file_chooser.h"

namespace files {

void NameLabelClick(app::App& app) {
  dialogs::NamePicture(app);
  // The press that opened the editing reaches nothing else.
  app.mouse.WaitForRelease();
}

}  // namespace files
