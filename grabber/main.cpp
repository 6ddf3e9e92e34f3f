// CAPTURIX: takes over Shift+Print Screen and stays resident as the
// user's daemon; the foreground process ends with exit code 0 at once.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <span>
#include <string_view>

#include "grabber/daemon.h"
#include "platform/console.h"
#include "platform/print_screen_handler.h"
#include "platform/standard_options.h"

namespace {

// A hex escape in these texts takes in every hex digit that follows it, so a literal must be split
// where the next letter is one of a to f.
constexpr char kBanner[] = "CAPTURIX instalado: May\xA3s+Impr Pant graba la pantalla en pantN.PCX";
constexpr char kNoFolder[] =
    "CAPTURIX no se instala: falta la carpeta privada del usuario (XDG_RUNTIME_DIR)";
constexpr char kNoVector[] = "CAPTURIX no se instala: no puede tomar la tecla Impr Pant";
constexpr char kNoDaemon[] = "CAPTURIX no se instala: no puede quedar residente";
constexpr char kStopped[] = "CAPTURIX desinstalado: May\xA3s+Impr Pant ya no graba la pantalla";
constexpr char kNotInstalled[] = "CAPTURIX no estaba instalado";
constexpr std::array<std::string_view, 6> kUsage = {
    "Uso: capturix [--stop] [--help] [--version]",
    "CAPTURIX queda residente: May\xA3s+Impr Pant en la ventana de PINTAVELOZ graba",
    "la pantalla en pant1.PCX, pant2.PCX... en la carpeta de PINTAVELOZ.",
    "  --stop     termina el CAPTURIX residente de este usuario",
    "  --help     muestra esta ayuda y termina, sin instalar nada",
    "  --version  muestra la versi\xA2n y termina",
};

// The daemon keeps no terminal and no folder of its own busy.
void Detach() {
  // The call succeeds because a forked child leads no process group; the new session has no
  // controlling terminal, so closing the old one sends the daemon no hangup.
  setsid();
  if (chdir("/") != 0) return;
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  // When a standard stream was closed at the start, open may itself return 0, 1 or 2; closing that
  // number would undo the redirection.
  if (null > STDERR_FILENO) close(null);
}

}  // namespace

int main(int argc, char** argv) {
  platform::StandardConsole console;
  const platform::ProgramTexts texts{"capturix", "CAPTURIX " PINTAVELOZ_VERSION, kUsage};
  // An argc of 0 or 1 gives an empty span, never a negative length.
  const std::span<char* const> arguments(argv + 1, argc > 1 ? argc - 1 : 0);
  // Only a lone --stop is taken here; with further arguments it goes on to the standard options.
  if (arguments.size() == 1 && std::string_view(arguments[0]) == "--stop") {
    // The resident CAPTURIX watches its vector and ends when it goes.
    if (platform::RemovePrintScreenVector()) {
      console.WriteLine(kStopped);
      return 0;
    }
    console.WriteErrorLine(kNotInstalled);
    return 1;
  }
  if (const auto code = platform::AnswerStandardOptions(arguments, texts, console)) return *code;
  if (!arguments.empty()) {
    console.WriteErrorLine("capturix: no toma ning\xA3n fichero");
    return 2;
  }
  // The daemon installs the vector itself, so that the socket and its
  // credentials are its own, and tells the foreground process how it went.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    console.WriteErrorLine(kNoDaemon);
    return 1;
  }
  // Text still buffered at the fork would exist in both processes and could be written twice, as
  // the child also leaves through main.
  std::fflush(nullptr);
  const pid_t daemon = fork();
  if (daemon < 0) {
    console.WriteErrorLine(kNoDaemon);
    return 1;
  }
  if (daemon == 0) {
    close(report[0]);
    platform::PrintScreenVector::Fault fault{};
    auto vector = platform::PrintScreenVector::Install(fault);
    const auto status = static_cast<char>(fault);
    const bool reported = write(report[1], &status, 1) == 1;
    close(report[1]);
    // _exit leaves the stdio buffers and exit handlers inherited from the foreground process
    // alone.
    if (!vector || !reported) _exit(1);
    Detach();
    grabber::GrabberDaemon resident(std::move(*vector));
    resident.Run();
    return 0;
  }
  // While this process held a write end, the read below would never see the end of the pipe if the
  // child died without reporting.
  close(report[1]);
  // The preset value stands when the pipe ends without a byte: read returns 0, status stays
  // kSocket, and the switch falls to kNoVector with exit code 1.
  char status = static_cast<char>(platform::PrintScreenVector::Fault::kSocket);
  while (read(report[0], &status, 1) < 0 && errno == EINTR) {
  }
  close(report[0]);
  switch (static_cast<platform::PrintScreenVector::Fault>(status)) {
    case platform::PrintScreenVector::Fault::kNone:
      console.WriteLine(kBanner);
      return 0;
    case platform::PrintScreenVector::Fault::kNoFolder:
      console.WriteErrorLine(kNoFolder);
      break;
    default:
      console.WriteErrorLine(kNoVector);
      break;
  }
  // Only a failed start comes here, and that child ends by itself, so the wait is short; after
  // kNone the daemon is left running and not waited for.
  waitpid(daemon, nullptr, 0);
  return 1;
}
