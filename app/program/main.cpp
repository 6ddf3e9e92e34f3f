// PINTAVELOZ on the Linux desktop.
#include "app/program/pintaveloz.h"
#include "platform/sdl/sdl_machine.h"

int main() {
  platform::SdlMachine machine;
  return app::RunPintaveloz(machine.machine());
}
