#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/app.h"
#include "dialogs/file_chooser.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/support/scenario.h"
#include "tests/support/temp_folder.h"

namespace chooser_testing {

using platform::Script;

// Where the file chooser takes its presses.
inline constexpr int kNameX = 350, kNameY = 170;
inline constexpr int kYesX = 480, kYesY = 240;
inline constexpr int kCancelX = 480, kCancelY = 270;
inline constexpr int kFilesX = 250, kDirectoriesX = 370, kFirstRowY = 235;
// Somewhere in the chooser that takes no press.
inline constexpr int kQuietX = 500, kQuietY = 300;

// How a chooser call went: it answered (a file or none), or it was still
// open when the script ended.
struct Outcome {
  bool answered = false;
  std::optional<std::string> chosen;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
inline void PrintTo(const Outcome& outcome, std::ostream* os) {
  if (!outcome.answered) {
    *os << "still open";
  } else {
    *os << (outcome.chosen ? "chose " + *outcome.chosen : std::string("cancelled"));
  }
}
inline Outcome Chose(std::string name) {
  return {true, std::move(name)};
}
inline const Outcome kCancelled{true, std::nullopt};
inline const Outcome kStillOpen{false, std::nullopt};

// The program started on a scripted machine whose drive C: is a folder of
// its own, with the current directory a host path below it ("" the root).
class ChooserRun {
 public:
  explicit ChooserRun(const std::string& current_directory = "") {
    platform::DosSetup setup;
    setup.drives.SetDrive('C', folder_.path().string());
    setup.current_directory = current_directory;
    const std::filesystem::path current = folder_.path() / current_directory;
    std::filesystem::create_directories(current);
    std::filesystem::copy_file(testing_support::BuiltIconSheet(), current / "iconos.pic");
    machine_ = std::make_unique<platform::ScriptedMachine>(Script(), std::move(setup));
    app_ = std::make_unique<app::App>(machine_->machine());
  }

  // An empty file, with the folders on its way.
  void Touch(const std::string& relative) { folder_.WriteFile(relative, ""); }
  void Folder(const std::string& relative) { folder_.MakeFolder(relative); }
  const std::filesystem::path& folder() const { return folder_.path(); }

  // Starts the program and runs its main loop to the end of the script.
  void Start(const Script& script = Script().Move(300, 200)) {
    testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
  }

  // Opens the chooser on the started program while the script lasts.
  Outcome Choose(const Script& script) {
    machine_->Append(script);
    try {
      return {true, dialogs::ChooseFile(*app_)};
    } catch (const platform::ScriptEnded&) {
      return kStillOpen;
    }
  }

  app::App& app() { return *app_; }
  platform::ScriptedMachine& machine() { return *machine_; }

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
  bool started_ = false;
};

}  // namespace chooser_testing
