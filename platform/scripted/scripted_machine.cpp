/*
 * Plays a script against the program's own polls: time and events move on only when the program
 * reads the mouse or keyboard. Those calls share one Input, which takes further steps once the
 * current mouse state has used up its button readings. Key bytes found on the way queue up for the
 * keyboard, while calls that make no progress are counted, so that a program polling in vain gets
 * an exception instead of hanging.
 */
#include "platform/scripted/scripted_machine.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/termination.h"

namespace platform {
namespace {
// Calls that take no step before the machine calls the program stuck.
constexpr std::uint64_t kMostIdleCalls = 1'000'000;
// Empty key tests after which a loop that reads only keys lets time pass.
constexpr std::uint64_t kKeyTestsPerStep = 1000;
}  // namespace

ScriptedMachine::ScriptedMachine(Script script, DosSetup setup)
    : ScriptedMachine(std::move(script), std::move(setup), Options{}) {}

ScriptedMachine::ScriptedMachine(Script script, DosSetup setup, Options options)
    : input_(std::move(script)),
      mouse_(input_, options.pointer_present),
      keyboard_(input_),
      display_(input_, options),
      clock_(input_),
      program_folder_(options.program_folder),
      print_screen_wait_ms_(options.print_screen_wait_ms),
      lpt1_(options.lpt1 != nullptr ? options.lpt1 : &printer) {
  // Read here because setup is moved into the Dos below.
  if (const std::string* drive = setup.drives.HostFolder(setup.current_drive)) {
    current_host_folder_ = *drive;
    if (!setup.current_directory.empty()) current_host_folder_ += "/" + setup.current_directory;
  }
  dos_ = std::make_unique<Dos>(std::move(setup), *lpt1_);
  input_.print_screen = [this] { RaisePrintScreenHere(); };
  input_.drop = [this](std::string host_path) { display_.NoteDroppedFile(std::move(host_path)); };
}

void ScriptedMachine::RaisePrintScreenHere() {
  const UniqueFd directory(open(current_host_folder_.empty() ? "." : current_host_folder_.c_str(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC));
  last_print_screen_ = RaisePrintScreen(vga, directory.Get(), speaker_, print_screen_wait_ms_);
}

Machine ScriptedMachine::machine() {
  return Machine{vga,   display_, mouse_,   keyboard_, console_,
                 *dos_, *lpt1_,   speaker_, clock_,    program_folder_};
}

bool ScriptedMachine::Mouse::Reset() {
  ResetCounter();
  return present_;
}

// Takes the steps up to and including the next mouse state. Key, close and
// drop steps on the way take effect at once.
void ScriptedMachine::Input::Advance() {
  idle_calls_ = 0;
  bool took_a_step = false;
  while (next_ < steps_.size()) {
    // next_ moves on before the step acts, so a Terminate step that throws isn't taken again by
    // the next poll.
    const ScriptStep& step = steps_[next_++];
    took_a_step = true;
    switch (step.kind) {
      case ScriptStep::Kind::Keys:
        for (const char c : step.keys) keys_.push_back(static_cast<unsigned char>(c));
        break;
      case ScriptStep::Kind::Close:
        close_requested = true;
        break;
      case ScriptStep::Kind::Drop:
        if (drop) drop(step.keys);
        break;
      case ScriptStep::Kind::Terminate:
        throw TerminationRequested();
      case ScriptStep::Kind::PrintScreen:
        if (print_screen) print_screen();
        break;
      case ScriptStep::Kind::Mouse:
        x_ = step.x;
        y_ = step.y;
        buttons_ = step.buttons;
        // With a negative count readings_left_ would never reach 0, and the script would stay on
        // this state.
        readings_left_ = std::max(1, step.readings);
        return;
    }
  }
  // Key or close steps after the last mouse state return normally; the next Advance finds nothing
  // to take and throws.
  if (!took_a_step) throw ScriptEnded();
}

void ScriptedMachine::Input::CountIdle() {
  if (++idle_calls_ > kMostIdleCalls) throw ScriptStuck();
}

PointerPosition ScriptedMachine::Input::Position() {
  if (readings_left_ == 0) Advance();
  CountIdle();
  return PointerPosition{x_, y_};
}

int ScriptedMachine::Input::Buttons() {
  if (readings_left_ == 0) Advance();
  // For a state of 3 readings, the first call loads 3 and leaves 2, the third leaves 0, and the
  // fourth takes the next state.
  if (readings_left_ > 0) --readings_left_;
  idle_calls_ = 0;
  ++readings_taken_;
  return buttons_;
}

bool ScriptedMachine::Input::KeyWaiting() {
  if (keys_.empty()) {
    CountIdle();
    // A loop that only tests the keyboard would otherwise wait forever.
    if (idle_calls_ % kKeyTestsPerStep == 0) Buttons();
  }
  return !keys_.empty();
}

// Waits by taking button readings, so the clock runs and mouse states pass unseen until a key
// arrives; if the steps run out first, ScriptEnded comes out.
unsigned char ScriptedMachine::Input::ReadKey() {
  while (keys_.empty()) Buttons();
  const unsigned char c = keys_.front();
  keys_.pop_front();
  return c;
}

// The program's own move lasts until the script's next mouse state overwrites it.
void ScriptedMachine::Input::Warp(int x, int y) {
  x_ = std::clamp(x, 0, kScreenWidth - 1);
  y_ = std::clamp(y, 0, kScreenHeight - 1);
}

}  // namespace platform
