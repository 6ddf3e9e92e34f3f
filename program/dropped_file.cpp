#include "program/dropped_file.h"

#include <optional>

#include "app/app.h"
#include "dialogs/message_box.h"
#include "files/load_picture.h"
#include "files/save_picture.h"
#include "platform/dos/dos.h"

namespace program {
namespace {

constexpr const char* kSaveFirst =
    "\xA8"
    "DESEA GRABAR EL DIBUJO ACTUAL?";
constexpr const char* kCannotLoad = "IMPOSIBLE CARGAR";

}  // namespace

void LoadDroppedFile(app::App& app, const std::string& host_path) {
  using dialogs::Answer;
  using dialogs::MessageButtons;
  const std::optional<std::string> name = app.machine.dos.NameOfHostPath(host_path);
  if (!name) {
    dialogs::Ask(app, kCannotLoad, MessageButtons::Si);
    return;
  }
  const Answer answer = dialogs::Ask(app, kSaveFirst, MessageButtons::SiNoCancel);
  if (answer == Answer::Cancel) return;
  if (answer == Answer::Si) files::SavePicture(app);
  files::OpenPicture(app, *name);
}

}  // namespace program
