#pragma once

#include <memory>

#include "app/app.h"
#include "platform/printer.h"
#include "platform/scripted/scripted_machine.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tests/support/temp_folder.h"

namespace print_testing {

using platform::Script;

// Where the print button and the message box take their clicks.
inline constexpr int kPrintX = testing_support::panel::kPrint.x;
inline constexpr int kPrintY = testing_support::panel::kPrint.y;
inline constexpr int kSiX = testing_support::answer::kSi.x;
inline constexpr int kSiY = testing_support::answer::kSi.y;

// The real program on a scripted machine, started and run to the end of
// each part of the script. Its printer is the machine's recording one, or
// another printer the test hands in (the host's, on a FIFO or a file).
class PrintRun {
 public:
  explicit PrintRun(platform::Printer* printer = nullptr);
  void Start(const Script& script);
  void More(const Script& script);
  app::App& app() { return *app_; }
  platform::ScriptedMachine& machine() { return *machine_; }
  platform::RecordingPrinter& recording() { return machine_->printer; }
  int Pixel(int x, int y) const { return testing_support::ScreenPixel(machine_->vga, x, y); }
  const testing_support::TempFolder& folder() const { return folder_; }

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<platform::ScriptedMachine> machine_;
  std::unique_ptr<app::App> app_;
  bool started_ = false;
};

}  // namespace print_testing
