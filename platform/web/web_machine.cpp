#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <string_view>

#include "platform/web/web_keys.h"

namespace platform {
namespace {

WebMachine* current_machine = nullptr;

// The page's events in, and the page told that the program sleeping in its
// wait has something new.
EM_JS(void, WebWake, (), {
  if (Module.pintavelozWake) Module.pintavelozWake();
});

}  // namespace

// The page puts the program's own files (iconos.pic) in /pintavel.
WebMachine::WebMachine() : program_folder_("C:\\PINTAVEL\\") {
  current_machine = this;
}

WebMachine::~WebMachine() {
  current_machine = nullptr;
}

WebMachine* WebMachine::Current() {
  return current_machine;
}

Machine WebMachine::machine() {
  return Machine{vga_, screen_,  mouse_,   keyboard_, console_,
                 dos_, printer_, speaker_, timer_,    program_folder_};
}

}  // namespace platform

// Called by the page's handlers (pintaveloz_web.js) while the program
// sleeps in a wait or between two of its frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pintaveloz_pointer(int x, int y, int buttons) {
  if (auto* machine = platform::WebMachine::Current()) machine->input().OnPointer(x, y, buttons);
  platform::WebWake();
}

// Where the page writes a key's value (UTF-8, ending in a zero byte)
// before it calls pintaveloz_key; the page knows its size.
EMSCRIPTEN_KEEPALIVE char* pintaveloz_key_buffer() {
  static char buffer[64];
  return buffer;
}

// Returns 1 when the key was the console's, so that the page keeps it from
// the browser.
EMSCRIPTEN_KEEPALIVE int pintaveloz_key(int modifiers) {
  const auto bytes = platform::WebKeyBytes(pintaveloz_key_buffer(), modifiers);
  if (!bytes) return 0;
  if (auto* machine = platform::WebMachine::Current()) machine->input().OnKeyBytes(*bytes);
  platform::WebWake();
  return 1;
}

}  // extern "C"
