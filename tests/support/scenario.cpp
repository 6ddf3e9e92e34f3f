/*
 * Drives the program from a script instead of a user. When the script runs out,
 * platform::ScriptEnded unwinds the program's loop, and the catch blocks here turn that into an
 * ordinary return. A Session's app and machine outlive the unwinding, so a test can inspect them,
 * append more script and enter the main loop again.
 */
#include "tests/support/scenario.h"

#include <cstdlib>
#include <string>

#include "program/main_loop.h"
#include "program/pintaveloz.h"
#include "program/startup.h"

namespace testing_support {

std::filesystem::path BuiltIconSheet() {
  return PINTAVELOZ_ICON_SHEET;
}

std::unique_ptr<platform::ScriptedMachine> MakeMachine(platform::Script script,
                                                       const TempFolder& folder,
                                                       platform::ScriptedMachine::Options options,
                                                       IconSheetFile sheet) {
  if (sheet == IconSheetFile::Installed) {
    // Overwriting lets one folder serve several machines in turn; a failed copy throws.
    std::filesystem::copy_file(BuiltIconSheet(), folder.path() / "iconos.pic",
                               std::filesystem::copy_options::overwrite_existing);
  }
  platform::DosSetup setup;
  setup.drives.SetDrive('C', folder.path().string());
  return std::make_unique<platform::ScriptedMachine>(std::move(script), std::move(setup), options);
}

std::optional<int> RunPintaveloz(platform::ScriptedMachine& machine) {
  try {
    return program::RunPintaveloz(machine.machine());
  } catch (const platform::ScriptEnded&) {
    return std::nullopt;
  }
}

// Members are built in declaration order, folder, machine, app, and destroyed in reverse, since
// each needs the one before.
Session::Session(platform::Script script, platform::ScriptedMachine::Options options)
    : machine_(MakeMachine(std::move(script), folder_, options)),
      app_(std::make_unique<app::App>(machine_->machine())) {}

void RunUntilScriptEnds(platform::ScriptedMachine& machine, app::App& app, bool& started,
                        const platform::Script& more) {
  machine.Append(more);
  try {
    if (!started) {
      // Set before StartUp, so that after a script ends inside start-up the next call enters the
      // main loop instead of starting twice.
      started = true;
      if (program::StartUp(app)) return;
    }
    program::RunMainLoop(app);
  } catch (const platform::ScriptEnded&) {
  }
}

bool Session::Run() {
  try {
    if (program::StartUp(*app_)) return false;
    program::RunMainLoop(*app_);
  } catch (const platform::ScriptEnded&) {
  }
  return true;
}

std::optional<int> Session::Continue(const platform::Script& more) {
  machine_->Append(more);
  try {
    program::RunMainLoop(*app_);
  } catch (const platform::ScriptEnded&) {
    return std::nullopt;
  }
  // Reached only when the main loop returns by itself; a script that ends skips shut-down, leaving
  // the app ready for another Continue.
  program::ShutDown(*app_);
  return 0;
}

int Session::Pixel(int x, int y) const {
  return ScreenPixel(machine_->vga, x, y);
}

}  // namespace testing_support
