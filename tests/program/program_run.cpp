/*
 * Runs the program on a scripted machine and reduces what is left afterwards to one comparable
 * value. A run keeps its machine, app and started flag between calls, so each further script
 * carries on from the state the last one left. Tests collect an outcome from two runs and compare
 * them, and the stream operator prints a short form for failure messages.
 */
#include "tests/program/program_run.h"

#include <filesystem>

#include "app/picture_store.h"
#include "files/save_picture.h"
#include "platform/planar.h"

namespace program_testing {

Script& Key(Script& script, std::string_view cp437) {
  return script.Keys(cp437).Hold(panel::kRest.x, panel::kRest.y, 0, 2);
}

// The machine is built over the folder and the app over the machine, so the members must stay
// declared in that order.
ProgramRun::ProgramRun()
    : machine_(testing_support::MakeMachine(Script(), folder_)),
      app_(std::make_unique<app::App>(machine_->machine())) {}

void ProgramRun::More(const Script& script) {
  testing_support::RunUntilScriptEnds(*machine_, *app_, started_, script);
}

Outcome OutcomeOf(ProgramRun& run) {
  Outcome o;
  const platform::Vga& vga = run.machine().vga;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    o.screen.insert(o.screen.end(), vga.PlaneData(k), vga.PlaneData(k) + platform::kPlaneBytes);
  }
  for (const std::string& name : run.folder().Names()) {
    if (name != "iconos.pic") o.files[name] = run.folder().ReadFile(name);
  }
  o.printed = run.machine().printer.Bytes();
  o.picture_name = run.app().state.picture_name;
  o.title = run.machine().Title();
  o.quit = run.app().state.quit;
  o.steps_left = run.machine().StepsLeft();
  return o;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "{name " << o.picture_name << ", title " << o.title << ", quit " << o.quit
      << ", steps left " << o.steps_left << ", printed " << o.printed.size() << " bytes, files";
  for (const auto& [name, content] : o.files) out << " " << name << " (" << content.size() << ")";
  return out << "}";
}

// Uses a machine and app of its own on the same folder, so the caller's run keeps its screen and
// state.
void WriteStripedPicture(const testing_support::TempFolder& folder, const std::string& dos_name) {
  auto machine = testing_support::MakeMachine(Script(), folder);
  app::App app(machine->machine());
  bool started = false;
  // The empty script gets the app started before its planes are painted and saved.
  testing_support::RunUntilScriptEnds(*machine, app, started, Script());
  auto planes = platform::PlanesOf(app.state.planes->plane);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) platform::SetPlanarPixel(planes, x, y, (x / 8 + y) % 16);
  }
  files::WritePictureFile(app, dos_name, pcx::PcxArea{0, 0, 639, 479});
}

}  // namespace program_testing
