#include "program/startup.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/panel.h"
#include "app/texts.h"
#include "app/tool.h"
#include "app/trackers/angle_table.h"
#include "app/window_title.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos/dos.h"
#include "platform/vga.h"
#include "tools/tools.h"

namespace program {

// PINTAVELOZ is written in the core's vocabulary throughout.
using namespace app;
namespace {

// The program's pictogram as drawn for 32 pixels, the size window lists and
// task bars take most; hex digits are palette indexes, '.' is transparent.
constexpr const char* kPictogram[] = {
#include "assets/pictogram/pictogram_32.txt"
};
constexpr int kPictogramSize = 32;
constexpr int kIconScale = 2;

constexpr int HexValue(char c) {
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Every row as wide as the drawing, of palette indexes and '.' only.
constexpr bool PictogramDrawn() {
  for (const char* row : kPictogram) {
    int width = 0;
    for (; row[width] != '\0'; ++width) {
      const char c = row[width];
      if (c != '.' && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'F')) return false;
    }
    if (width != kPictogramSize) return false;
  }
  return true;
}
static_assert(std::size(kPictogram) == kPictogramSize && PictogramDrawn(),
              "assets/pictogram/pictogram_32.txt must be 32 rows of 32 pixels");

// The pictogram at twice its size in the colours the sixteen palette
// indexes show, so that a desktop halving it gets the drawing back.
platform::WindowIcon ProgramIcon(const platform::Vga& vga) {
  platform::WindowIcon icon;
  icon.width = kPictogramSize * kIconScale;
  icon.height = icon.width;
  icon.argb.reserve(static_cast<std::size_t>(icon.width) * icon.height);
  const auto widen = [](std::uint8_t six_bits) -> std::uint32_t { return six_bits * 255u / 63u; };
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const char c = kPictogram[y / kIconScale][x / kIconScale];
      if (c == '.') {
        icon.argb.push_back(0);
        continue;
      }
      const platform::DacColour shown = vga.ShownColour(HexValue(c));
      icon.argb.push_back(0xFF000000u | widen(shown.red) << 16 | widen(shown.green) << 8 |
                          widen(shown.blue));
    }
  }
  return icon;
}

}  // namespace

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
  ShowWindowTitle(app);
  app.machine.display.SetIcon(ProgramIcon(app.machine.vga));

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
