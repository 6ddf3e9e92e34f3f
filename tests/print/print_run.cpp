/*
 * Builds the program on a scripted machine whose drive C is a temporary folder, then runs it one
 * script at a time, with the machine, the app and started_ carried over between runs.
 */
#include "tests/print/print_run.h"

#include <filesystem>
#include <utility>

namespace print_testing {

PrintRun::PrintRun(platform::Printer* printer) {
  std::filesystem::copy_file(testing_support::BuiltIconSheet(), folder_.path() / "iconos.pic");
  platform::DosSetup setup;
  setup.drives.SetDrive('C', folder_.path().string());
  machine_ = std::make_unique<platform::ScriptedMachine>(Script(), std::move(setup));
  const platform::Machine m = machine_->machine();
  // Only the printer is swapped; the other devices stay the scripted machine's own.
  app_ = std::make_unique<app::App>(platform::Machine{
      m.vga, m.display, m.mouse, m.keyboard, m.console, m.dos,
      printer != nullptr ? *printer : m.printer, m.speaker, m.timer, m.program_folder});
}

void PrintRun::Start(const Script& script) {
  testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
}

void PrintRun::More(const Script& script) {
  testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
}

}  // namespace print_testing
