#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse_driver.h"

namespace platform {

// What the user does, in order: mouse states, each seen by a number of
// button readings, key bytes that arrive when the script reaches them,
// window close requests, files dropped on the window, Shift+Print Screen,
// and the system's request to end the program. The machine's clock counts
// a millisecond for every button reading, so a state held for n readings
// lasts n ms.
struct ScriptStep {
  enum class Kind { Mouse, Keys, Close, Drop, Terminate, PrintScreen };
  Kind kind = Kind::Mouse;
  int x = 0;
  int y = 0;
  int buttons = 0;
  int readings = 1;
  // Key bytes in code page 437; for a drop, the file's host path (UTF-8).
  std::string keys;
};

class Script {
 public:
  // The pointer rests at (x, y) with no button down.
  Script& Move(int x, int y);
  // Buttons down at (x, y) for a number of button readings.
  Script& Hold(int x, int y, int buttons, int readings);
  // A press seen by one reading, then the release at the same place.
  Script& Click(int x, int y, int buttons = kLeftButton);
  Script& Keys(std::string_view cp437);
  Script& Close();
  // A file dropped on the window: its host path, as the desktop names it.
  Script& Drop(std::string_view host_path);
  // The system asks the program to end (SIGTERM, SIGHUP, SIGINT): the
  // program's next poll raises TerminationRequested.
  Script& Terminate();
  // Shift+Print Screen: the machine raises INT 5 and stands still until
  // the handler answers.
  Script& PrintScreen();

  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace platform
