#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tests/support/temp_folder.h"

namespace program_testing {

using platform::Script;
namespace answer = testing_support::answer;
namespace panel = testing_support::panel;

// The file chooser's name field and its "  SI".
inline constexpr testing_support::ScreenPoint kChooserName{350, 170};
inline constexpr testing_support::ScreenPoint kChooserYes{480, 240};

// A key typed while the pointer rests, then a second reading of the rest:
// where a click's release would be read (a button's handler waiting for the
// release, an answer's release waited out), the rest is read instead.
Script& Key(Script& script, std::string_view cp437);

// The real program on a scripted machine over a folder of its own (drive
// C:), started on the first part of the script and run to the end of each.
class ProgramRun {
 public:
  ProgramRun();
  void More(const Script& script);
  app::App& app() { return *app_; }
  platform::ScriptedMachine& machine() { return *machine_; }
  const testing_support::TempFolder& folder() const { return folder_; }

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
  bool started_ = false;
};

// Everything a user can see of a run: the screen, the files in the folder
// (the icon sheet aside), what went to the printer, the picture's name and
// the window's title, whether the program is leaving, and whether the
// script was used up.
struct Outcome {
  std::vector<std::uint8_t> screen;
  std::map<std::string, std::string> files;
  std::vector<std::uint8_t> printed;
  std::string picture_name;
  std::string title;
  bool quit = false;
  std::size_t steps_left = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
Outcome OutcomeOf(ProgramRun& run);
std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

// A 640 x 480 picture file whose pixel (x, y) has colour (x / 8 + y) % 16,
// written by the program's own save into the folder.
void WriteStripedPicture(const testing_support::TempFolder& folder, const std::string& dos_name);

}  // namespace program_testing
