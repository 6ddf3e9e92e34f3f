// PINTAVELOZ on the Linux desktop.
#include "platform/sdl/sdl_machine.h"
#include "program/pintaveloz.h"

int main() {
  platform::SdlMachine machine;
  return program::RunPintaveloz(machine.machine());
}
