#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "pcx/header.h"
#include "pcx/planes.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace files_testing {

using platform::Script;
namespace answer = testing_support::answer;
namespace panel = testing_support::panel;

// Where the panel and the message box take their clicks.
inline constexpr int kSaveX = panel::kSave.x, kSaveY = panel::kSave.y;
inline constexpr int kLoadX = panel::kLoad.x, kLoadY = panel::kLoad.y;
inline constexpr int kNameLabelX = panel::kNameLabel.x, kNameLabelY = panel::kNameLabel.y;
inline constexpr int kSiX = answer::kSi.x, kNoX = answer::kNo.x, kCancelX = answer::kCancel.x;
inline constexpr int kAnswerY = answer::kSi.y;
inline constexpr int kScrollDownX = panel::kScrollDown.x, kScrollDownY = panel::kScrollDown.y;
// The file chooser.
inline constexpr int kChooserNameX = 350, kChooserNameY = 170;
inline constexpr int kChooserYesX = 480, kChooserYesY = 240;
inline constexpr int kChooserCancelX = 480, kChooserCancelY = 270;
inline constexpr int kFilesX = 250, kDirectoriesX = 370, kFirstRowY = 235;

// A picture file read back: its header and its pixels placed at (0, 0) of
// all-black planes.
struct PictureFile {
  pcx::PcxHeader header;
  std::array<platform::Plane, 4> planes{};
  int Pixel(int x, int y) const;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::optional<PictureFile> ReadPicture(const std::filesystem::path& path);

// A width x height picture file whose pixel (x, y) has colour (x / 8 + y) % 16
// unless it is all one colour.
std::vector<std::uint8_t> MakePictureFile(int width, int height, int colour = -1);

// The real program on a scripted machine whose drive C: is a folder of its
// own, started and run to the end of each part of the script.
class FilesRun {
 public:
  explicit FilesRun(platform::DosSetup extra = {});
  // Starts the program and runs its main loop to the end of the script.
  void Start(const Script& script);
  // More of the script, in the same main loop.
  void More(const Script& script);
  app::App& app() { return *app_; }
  platform::ScriptedMachine& machine() { return *machine_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  int Pixel(int x, int y) const { return testing_support::ScreenPixel(machine_->vga, x, y); }
  int PicturePixel(int x, int y) const;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
  bool started_ = false;
};

// The user's ways through the panel, as script pieces.
Script NameAndSave(const std::string& typed);
Script LoadTyped(const std::string& typed);

}  // namespace files_testing

namespace files_testing {
// Runs a dialog or flow on the started program while the script lasts.
template <typename F>
void WhileScriptLasts(FilesRun& run, const Script& script, F&& flow) {
  run.machine().Append(script);
  try {
    flow();
  } catch (const platform::ScriptEnded&) {
  }
}
}  // namespace files_testing
