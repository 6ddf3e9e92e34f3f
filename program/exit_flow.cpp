#include "program/exit_flow.h"

#include "app/app.h"
#include "app/panel_buttons.h"
#include "dialogs/message_box.h"
#include "files/save_picture.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;

void ExitFlow(App& app) {
  using dialogs::Answer;
  using dialogs::MessageButtons;
  // Each answer's press is waited out, so that it does not also reach the
  // panel beneath the box.
  const Answer save = dialogs::Ask(app,
                                   "\xA8"
                                   "DESEA GRABAR EL DIBUJO?",
                                   MessageButtons::SiNoCancel);
  if (save == Answer::Cancel) return;
  if (save == Answer::Si) files::SavePicture(app);
  const Answer leave = dialogs::Ask(app,
                                    "\xA8"
                                    "DESEA SALIR DE PINTAVELOZ?",
                                    MessageButtons::SiNoCancel);
  if (leave == Answer::Si) {
    app.state.quit = true;
  } else if (leave == Answer::No) {
    NewPicture(app);
  }
}

}  // namespace program
