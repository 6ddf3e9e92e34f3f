#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/app.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/support/region_text.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// Whether the folder gets a copy of the program's iconos.pic.
enum class IconSheetFile { Installed, Absent };

// A scripted machine whose drive C: is the folder, also its current
// directory.
std::unique_ptr<platform::ScriptedMachine> MakeMachine(
    platform::Script script, const TempFolder& folder,
    platform::ScriptedMachine::Options options = {},
    IconSheetFile sheet = IconSheetFile::Installed);

// The iconos.pic the build made.
std::filesystem::path BuiltIconSheet();

// Runs the real program on the machine: its exit code, or nothing when the
// script ran out first.
std::optional<int> RunPintaveloz(platform::ScriptedMachine& machine);

// Appends to the machine's script and runs the program until the script
// ends: start-up the first time (`started` remembers), then the main loop.
void RunUntilScriptEnds(platform::ScriptedMachine& machine, app::App& app, bool& started,
                        const platform::Script& more);

// The program's start-up and main loop run to the end of the script, with
// the program's state kept for a look afterwards.
class Session {
 public:
  Session(platform::Script script, platform::ScriptedMachine::Options options = {});
  // Starts the program and runs its main loop until the script ends; false
  // when start-up failed.
  bool Run();
  // Goes on with more of the script in the main loop that Run left; the
  // program's exit code when it ended, or nothing.
  std::optional<int> Continue(const platform::Script& more);
  app::App& app() { return *app_; }
  platform::ScriptedMachine& machine() { return *machine_; }
  // The palette index of a screen pixel.
  int Pixel(int x, int y) const;

 private:
  TempFolder folder_;
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
};

}  // namespace testing_support
