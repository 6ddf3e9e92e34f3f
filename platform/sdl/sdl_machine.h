#pragma once

#include <string>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/termination.h"
#include "platform/vga.h"

namespace platform {

// The PC on a Linux desktop: SDL window, mouse, keyboard and audio on the
// program's own thread; the host's files as the environment names them,
// and `printer` (which must outlive the machine) as LPT1.
class SdlMachine {
 public:
  explicit SdlMachine(Printer& printer);
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

  Machine machine();

 private:
  // SDL's own handlers would turn SIGTERM and SIGINT into a close request,
  // which asks the exit questions nobody may be there to answer; ours end
  // the run. Set before any part of SDL starts.
  struct NoSdlSignalHandlers {
    NoSdlSignalHandlers() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
  };
  NoSdlSignalHandlers no_sdl_signal_handlers_;
  // Before the screen, which starts SDL's video and ends it.
  DestroyedWindowErrors destroyed_window_errors_;
  TerminationSignals termination_signals_;
  Vga vga_;
  SdlScreen screen_{vga_};
  SdlInput input_{screen_, vga_};
  SdlMouse mouse_{screen_, input_};
  SdlKeyboard keyboard_{input_};
  StandardConsole console_;
  SdlSpeaker speaker_;
  SdlTimer timer_{input_};
  Printer& printer_;
  Dos dos_;
  std::string program_folder_;
};

// The DOS name of the folder that holds the running executable, on drive
// C: (the host root), ending in a backslash; empty when a folder name has no
// code page 437 form.
std::string ExecutableFolderDosName();

}  // namespace platform
