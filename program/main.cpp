// PINTAVELOZ on the Linux desktop.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/printer/printer_choice.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/standard_options.h"
#include "print/page_render.h"
#include "program/pintaveloz.h"

namespace {

constexpr std::array<std::string_view, 7> kUsage = {
    "Uso: pintaveloz [--help] [--version] [DIBUJO.PCX]",
    "PINTAVELOZ, programa de dibujo: un dibujo de 640 x 480 puntos en 16 colores,",
    "doce herramientas, ficheros PCX e impresora de agujas ESC/P.",
    "  DIBUJO.PCX abre ese dibujo al empezar",
    "  --help     muestra esta ayuda y termina",
    "  --version  muestra la versi\xA2n y termina",
    "La impresora es la que nombra PINTAVELOZ_LPT1 (man pintaveloz).",
};

}  // namespace

int main(int argc, char** argv) {
  platform::StandardConsole console;
  const platform::ProgramTexts texts{"pintaveloz", "PINTAVELOZ " PINTAVELOZ_VERSION, kUsage};
  const std::span<char* const> arguments(argv + 1, argc > 1 ? argc - 1 : 0);
  if (const auto code = platform::AnswerStandardOptions(arguments, texts, console)) return *code;
  if (arguments.size() > 1) {
    console.WriteErrorLine("pintaveloz: un solo dibujo cada vez");
    return 2;
  }
  // The printer PINTAVELOZ_LPT1 names, which may be one that prints pages
  // (CUPS, a PDF or PNG file) drawn as the 9-pin would; it outlives the
  // machine whose DOS opens it as LPT1.
  const print::EscpPageRenderer renderer;
  const std::unique_ptr<platform::Printer> printer = platform::PrinterFromEnvironment(renderer);
  platform::SdlMachine machine(*printer);
  const platform::Machine pc = machine.machine();
  // A picture named on the command line, as "Open with" and a double click
  // in the file manager name it.
  std::optional<std::string> picture;
  if (!arguments.empty()) {
    picture = pc.dos.NameOfHostPath(arguments[0]);
    if (!picture) {
      console.WriteErrorLine("pintaveloz: nombre de fichero imposible de leer");
      return 2;
    }
  }
  return program::RunPintaveloz(pc, picture);
}
