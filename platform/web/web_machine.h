#pragma once

#include <string>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_input.h"
#include "platform/web/web_printer.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_speaker.h"

namespace platform {

// The PC in a browser tab: the canvas, pointer and key events, Web Audio,
// the page's clock; drive C: is the file system of the page (the folder
// the program starts in is kept in the browser's storage by the page).
// There is one, reached by the page's event handlers through `Current`.
class WebMachine {
 public:
  WebMachine();
  ~WebMachine();
  WebMachine(const WebMachine&) = delete;
  WebMachine& operator=(const WebMachine&) = delete;

  Machine machine();
  WebInput& input() { return input_; }
  // The machine the page's events go to; null before it is made.
  static WebMachine* Current();

 private:
  Vga vga_;
  WebScreen screen_{vga_};
  WebInput input_{screen_, vga_};
  WebMouse mouse_{input_, screen_};
  WebKeyboard keyboard_{input_};
  StandardConsole console_;
  WebSpeaker speaker_;
  WebTimer timer_{input_};
  WebPrinter printer_;
  Dos dos_ = Dos::FromEnvironment(printer_);
  std::string program_folder_;
};

}  // namespace platform
