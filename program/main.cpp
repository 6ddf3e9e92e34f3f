// PINTAVELOZ on the Linux desktop.
#include <array>
#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/standard_options.h"
#include "program/pintaveloz.h"

namespace {

constexpr std::array<std::string_view, 6> kUsage = {
    "Uso: pintaveloz [--help] [--version]",
    "PINTAVELOZ, programa de dibujo: un dibujo de 640 x 480 puntos en 16 colores,",
    "doce herramientas, ficheros PCX e impresora de agujas ESC/P.",
    "  --help     muestra esta ayuda y termina",
    "  --version  muestra la versi\xA2n y termina",
    "La impresora es la que nombra PINTAVELOZ_LPT1 (man pintaveloz).",
};

}  // namespace

int main(int argc, char** argv) {
  platform::StandardConsole console;
  const platform::ProgramTexts texts{"pintaveloz", "PINTAVELOZ " PINTAVELOZ_VERSION, kUsage};
  if (const auto code = platform::AnswerStandardOptions(
          std::span<char* const>(argv + 1, argc > 1 ? argc - 1 : 0), texts, console))
    return *code;
  platform::SdlMachine machine;
  return program::RunPintaveloz(machine.machine());
}
