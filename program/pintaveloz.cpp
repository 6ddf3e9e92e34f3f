#include "program/pintaveloz.h"

#include <memory>
#include <new>

#include "app/app.h"
#include "files/load_picture.h"
#include "files/rescue_copy.h"
#include "platform/console.h"
#include "platform/termination.h"
#include "program/main_loop.h"
#include "program/startup.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;

int RunPintaveloz(platform::Machine machine, const std::optional<std::string>& picture) {
  // The state, graphics and trackers live for the whole run; on the heap,
  // since they are large.
  std::unique_ptr<app::App> app;
  try {
    app = std::make_unique<app::App>(machine);
    if (const auto exit_code = StartUp(*app)) return *exit_code;
    if (picture) files::OpenPicture(*app, *picture);
    RunMainLoop(*app);
  } catch (const platform::TerminationRequested&) {
    // The machine's poll raised it wherever the program was, a dialog open
    // or not; what those loops held is unwound by now.
    if (!app) return 0;
    files::WriteRescueCopy(*app);
  } catch (const std::bad_alloc&) {
    // The run-time's heap error: the program cannot go on.
    if (app) app->g.closegraph();
    machine.console.WriteErrorLine("Error de ejecuci\xA2n 203: memoria agotada");
    return 203;
  }
  ShutDown(*app);
  return 0;
}

}  // namespace program
