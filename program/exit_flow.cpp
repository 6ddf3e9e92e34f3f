#include "program/exit_flow.h"

#include "app/app.h"
#include "app/panel_buttons.h"
#include "dialogs/message_box.h"
#include "files/save_picture.h"

namespace app {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 2;

// Asks and waits for the release, so that the press on an answer does not
// also reach the panel beneath the box.
int Ask(App& app, const char* question) {
  const int answer = dialogs::MessageBox(app, question, 3);
  app.mouse.WaitForRelease();
  return answer;
}

}  // namespace

void ExitFlow(App& app) {
  const int save = Ask(app,
                       "\xA8"
                       "DESEA GRABAR EL DIBUJO?");
  if (save != kYes && save != kNo) return;
  if (save == kYes) files::SavePicture(app);
  const int leave = Ask(app,
                        "\xA8"
                        "DESEA SALIR DE PINTAVELOZ?");
  if (leave == kYes) {
    app.state.quit = true;
  } else if (leave == kNo) {
    NewPicture(app);
  }
}

}  // namespace app
