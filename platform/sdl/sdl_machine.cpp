/*
 * Connects the window's print-screen key to the machine's INT 5 handling, bundles the devices for
 * the program, and spells the executable's Linux folder as a DOS path.
 */
#include "platform/sdl/sdl_machine.h"

#include <fcntl.h>

#include <filesystem>
#include <system_error>

#include "platform/cp437.h"
#include "platform/print_screen.h"

namespace platform {

SdlMachine::SdlMachine(Printer& printer)
    : printer_(printer),
      dos_(Dos::FromEnvironment(printer_)),
      program_folder_(ExecutableFolderDosName()) {
  // The DOS current directory is the process's working directory.
  input_.SetPrintScreenHook([this] {
    // Opened anew at each key press, so it follows a change of working directory; O_PATH needs no
    // read permission on the folder.
    const UniqueFd directory(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    RaisePrintScreen(vga_, directory.Get(), speaker_);
  });
}

Machine SdlMachine::machine() {
  return Machine{vga_, screen_,  mouse_,   keyboard_, console_,
                 dos_, printer_, speaker_, timer_,    program_folder_};
}

std::string ExecutableFolderDosName() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string name = "C:\\";
  for (const auto& part : executable.parent_path().relative_path()) {
    const auto cp437 = Utf8ToCp437(part.string());
    if (!cp437 || cp437->empty()) return {};
    name += *cp437 + "\\";
  }
  return name;
}

}  // namespace platform
