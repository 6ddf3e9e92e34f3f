#include "files/rescue_copy.h"

#include "app/app.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "files/picture_file.h"
#include "files/save_picture.h"
#include "graphics/saved_state.h"
#include "platform/console.h"
#include "platform/dos/dos.h"

namespace files {
namespace {

constexpr int kMostRescueNames = 1000;

}  // namespace

std::string FreeRescueName(app::App& app) {
  const platform::Dos& dos = app.machine.dos;
  for (int n = 0; n < kMostRescueNames; ++n) {
    const std::string name = "RESCATE" + (n == 0 ? std::string() : std::to_string(n)) + ".PCX";
    platform::DirSearch search;
    const platform::DosError found = dos.FindFirst(name, platform::kAttrEvery, search);
    if (found == platform::DosError::kNoMoreFiles) return name;
    if (found != platform::DosError::kNone) return {};
  }
  return {};
}

void WriteRescueCopy(app::App& app) {
  if (!app.state.planes || !app.state.trackers) return;
  {
    // What is on the canvas counts, without the tracker's outline.
    graphics::SavedState saved(app.g);
    app::StoreView(app);
  }
  if (!PictureUnkept(app)) return;
  platform::Console& console = app.machine.console;
  const std::string name = FreeRescueName(app);
  if (!name.empty() && WritePictureFile(app, name, pcx::PcxArea{}) == pcx::PcxOutcome::kOk) {
    console.WriteLine("Dibujo sin grabar guardado en " + app.machine.dos.CurrentDirectory() + name);
    return;
  }
  console.WriteErrorLine("No se pudo guardar el dibujo sin grabar");
}

}  // namespace files
