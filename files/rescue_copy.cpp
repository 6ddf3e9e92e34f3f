#include "files/rescue_copy.h"

#include <optional>
#include <string_view>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "files/picture_file.h"
#include "files/save_picture.h"
#include "graphics/saved_state.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"

namespace files {
namespace {

constexpr int kMostRescueNames = 1000;

// The console writes code page 437, which it shows as UTF-8 again; the
// characters of a host name it cannot carry there unchanged show as '?'.
std::string ForConsole(std::string_view utf8) {
  std::string shown;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> code_point = platform::NextUtf8CodePoint(utf8, at);
    const std::optional<unsigned char> byte =
        code_point ? platform::UnicodeToCp437(*code_point) : std::nullopt;
    if (!code_point) ++at;
    const bool kept = byte && platform::Cp437ToUnicode(*byte) == *code_point;
    shown += kept ? static_cast<char>(*byte) : '?';
  }
  return shown;
}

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
    const platform::Dos& dos = app.machine.dos;
    std::string line = "Dibujo sin grabar guardado en " + dos.CurrentDirectory() + name;
    // The DOS form of the folder may not be its host name ("a|b" shows as
    // A_B), so the host path goes beside it for a user who looks outside.
    const platform::DosResult<std::string> host_path = dos.HostPath(name);
    if (host_path.Ok()) line += " (" + ForConsole(host_path.value) + ")";
    console.WriteLine(line);
    return;
  }
  console.WriteErrorLine("No se pudo guardar el dibujo sin grabar");
}

}  // namespace files
