/*
 * Runs the program's own panel drawing on a scripted machine and copies the resulting screen area
 * into a picture. The order matters: the drive is set up before the machine is built, and graphics
 * mode and the icon sheet are ready before the panel is drawn.
 */
#include "generators/icons/program_panel.h"

#include "app/app.h"
#include "app/panel.h"
#include "app/panel_layout.h"
#include "generators/png/vga_picture.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted_machine.h"

namespace assets {

Result<Picture> DrawProgramPanel(const std::string& iconos_folder) {
  // A machine with no user: the panel is drawn without reading input.
  platform::DosSetup setup;
  setup.drives.SetDrive('C', iconos_folder);
  platform::ScriptedMachine machine(platform::Script{}, std::move(setup));
  app::App app(machine.machine());

  graphics::Graphics& g = app.g;
  g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  int driver = graphics::kVga;
  // Variables rather than constants, because initgraph takes the driver and mode by reference.
  int mode = graphics::kVgaHi;
  g.initgraph(driver, mode, "");
  if (g.graphresult() != graphics::kGrOk) {
    return Result<Picture>::Fail("the graphics mode did not start");
  }
  if (const auto failure = app::LoadIconSheet(machine.dos(), "", app.icons)) {
    // The report is in code page 437, while this result carries UTF-8.
    return Result<Picture>::Fail(platform::Cp437ToUtf8(failure->report));
  }

  // As the program's start-up draws it, with the state it starts with.
  app::DrawPanel(app);
  app::DrawScrollIndicator(app);
  app::DrawIndicators(app);

  const auto& panel = app::layout::kControlPanel;
  // The layout's corners are inclusive, hence the + 1.
  Picture picture(panel.x2 - panel.x1 + 1, panel.y2 - panel.y1 + 1, 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.Set(x, y, png::VgaPixel(machine.vga, panel.x1 + x, panel.y1 + y));
    }
  }
  return Result<Picture>::Ok(std::move(picture));
}

}  // namespace assets
