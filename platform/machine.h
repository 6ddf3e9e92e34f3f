#pragma once

#include <string>

namespace platform {

class Vga;
class Display;
class MouseDriver;
class Keyboard;
class Console;
class Dos;
class Printer;
class Speaker;
class Timer;

// The PC the program runs on: the SDL window on a desktop, or the scripted
// machine of the tests. Application code sees only this.
struct Machine {
  Vga& vga;
  Display& display;
  MouseDriver& mouse;
  Keyboard& keyboard;
  Console& console;
  Dos& dos;
  Printer& printer;
  Speaker& speaker;
  Timer& timer;
  // The DOS name of the folder the program was started from, ending in a
  // backslash; empty when it has none.
  std::string program_folder;
};

}  // namespace platform
