#include "print/print_action.h"

#include "app/app.h"
#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "dialogs/area_selection.h"
#include "dialogs/message_box.h"
#include "print/layouts.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"
#include "print/printer_ready.h"

namespace print {
namespace {

constexpr const char* kNotReady = "IMPRESORA NO PREPARADA";

}  // namespace

void PrintAction(app::App& app) {
  platform::Printer& printer = app.machine.printer;
  // The printer is opened when a print needs it, so one switched on (or a
  // queue started) after the program still prints; one that cannot be
  // opened is as good as not ready, and the screen stays as it is.
  printer.NameJob(app.state.picture_name);
  if (!PrinterReady(printer) || !printer.Open()) {
    dialogs::Ask(app, kNotReady, dialogs::MessageButtons::Si);
    return;
  }

  app.mouse.MouseHide();
  app::StoreView(app);
  app::SetScreenViewport(app.g);
  app::ShowWholePicture(app);

  PrintArea area;
  bool chosen = true;
  if (app.state.options.print_area_option == 1) {
    const std::optional<widgets::Region> selected = dialogs::SelectArea(app);
    chosen = selected.has_value();
    if (selected) area = {selected->x1, selected->y1, selected->x2, selected->y2};
  }
  if (chosen) {
    const ScreenDots dots(app.machine.vga, app.state.options.print_polarity);
    PrintStream out(&printer);
    PrintLayout(app.state.options.print_scale, dots, area, out);
  }
  // Closed after every print, so that a queue reading a FIFO gets each
  // print as a job of its own, and a printer that stopped taking bytes is
  // opened afresh for the next one.
  printer.Close();

  app::RedrawScreen(app);
  // One click, one print: a button still held over the print button would
  // otherwise start the next print on the main loop's following pass.
  app.mouse.WaitForRelease();
}

}  // namespace print
