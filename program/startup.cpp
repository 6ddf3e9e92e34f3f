#include "program/startup.h"

#include "app/panel.h"
#include "app/texts.h"
#include "app/tool.h"
#include "app/trackers/angle_table.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos/dos.h"
#include "tools/tools.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;

std::optional<int> StartUp(App& app) {
  graphics::Graphics& g = app.g;
  // The angle tables are built before anything else runs.
  trackers::SinTable();
  trackers::CosTable();

  // The driver and the stroked fonts are built in, so initgraph reads no
  // file from disk.
  if (g.registerbgidriver(graphics::BuiltinDriver::EgaVga) < 0) return 1;
  for (const graphics::Font font : {graphics::kGothicFont, graphics::kSansSerifFont,
                                    graphics::kSmallFont, graphics::kTriplexFont}) {
    if (g.registerbgifont(font) < 0) return 1;
  }

  if (app.mouse.MouseReset() == 0) {
    // A display that is there but would not open is no missing mouse.
    if (const auto failure = app.machine.display.OpenFailure()) {
      app.machine.console.WriteErrorLine(*failure);
    } else {
      app.machine.console.WriteLine(kNoMouse);
    }
    return 1;
  }

  int driver = graphics::kDetect;
  int mode = 0;
  g.detectgraph(driver, mode);
  if (driver < graphics::kVga) {
    app.machine.console.WriteLine(kVgaNeeded);
    return 1;
  }

  driver = graphics::kVga;
  mode = graphics::kVgaHi;
  g.initgraph(driver, mode, "");
  if (g.graphresult() != graphics::kGrOk) {
    app.machine.console.WriteLine(kGraphicsCardError);
    return 1;
  }

  if (const auto failure = LoadIconSheet(app.machine.dos, app.machine.program_folder, app.icons)) {
    // The run-time's report belongs on the text screen the user comes back to.
    g.closegraph();
    app.machine.console.WriteErrorLine(failure->report);
    return failure->exit_code;
  }

  AppState& s = app.state;
  s.trackers = std::make_unique<trackers::TrackerSet>(g);
  app.tool = tools::FindTool(layout::Button::Lapiz);
  app.machine.display.SetTitle(WindowTitle(s.picture_name));

  DrawPanel(app);
  DrawScrollIndicator(app);
  DrawIndicators(app);

  s.planes = std::make_unique<PicturePlanes>();
  app.mouse.MouseShow();
  s.last_x = -1;
  s.last_y = -1;
  return std::nullopt;
}

void ShutDown(App& app) {
  app.mouse.MouseHide();
  app.g.closegraph();
}

}  // namespace program
