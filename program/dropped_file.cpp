/*
 * Turns the host path into a DOS name and passes it to the load flow, or shows a message and
 * leaves the picture alone when there is none.
 */
#include "program/dropped_file.h"

#include <optional>

#include "app/app.h"
#include "dialogs/message_box.h"
#include "files/load_picture.h"
#include "platform/dos/dos.h"

namespace program {
namespace {

constexpr const char* kCannotLoad = "IMPOSIBLE CARGAR";

}  // namespace

void LoadDroppedFile(app::App& app, const std::string& host_path) {
  const std::optional<std::string> name = app.machine.dos.NameOfHostPath(host_path);
  if (!name) {
    dialogs::Ask(app, kCannotLoad, dialogs::MessageButtons::Si);
    return;
  }
  files::LoadChosenPicture(app, *name);
}

}  // namespace program
