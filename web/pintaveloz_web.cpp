// PINTAVELOZ in a browser tab: the same program on the page's machine.
#include <unistd.h>

#include "platform/web/web_machine.h"
#include "program/pintaveloz.h"

int main() {
  // The page keeps this folder in the browser's storage; the program
  // starts in it, as it would in the user's drawing folder.
  if (chdir("/dibujos") != 0) static_cast<void>(chdir("/"));
  platform::WebMachine machine;
  return program::RunPintaveloz(machine.machine());
}
