#include "tests/soak/script_run.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/widgets/region.h"
#include "files/rescue_copy.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/printer/printer_choice.h"
#include "platform/scripted/scripted_machine.h"
#include "platform/termination.h"
#include "platform/vga.h"
#include "print/page_render.h"
#include "program/desktop_keys.h"
#include "program/main_loop.h"
#include "program/startup.h"
#include "tests/soak/drop_files.h"
#include "tests/soak/idle_checks.h"
#include "tests/soak/script_text.h"

namespace soak {
namespace {

using app::layout::Region;

constexpr int kMagnifierTool = 2;

std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool Inside(const Region& r, int x, int y) {
  return widgets::InRegion(r, x, y);
}

// Which icon button, if any, lies under the pointer.
int IconButtonAt(int x, int y) {
  for (int i = 0; i < app::layout::kButtonCount; ++i) {
    if (Inside(app::layout::ButtonRegion(app::layout::kIconButtons[i].button), x, y)) return i;
  }
  return -1;
}

// The script with its drops' names as this folder's host paths, the
// files put there.
platform::Script WithDropFiles(const platform::Script& script,
                               const testing_support::TempFolder& folder) {
  PrepareDropFiles(folder);
  std::vector<platform::ScriptStep> steps = script.Steps();
  for (platform::ScriptStep& step : steps) {
    if (step.kind == platform::ScriptStep::Kind::Drop) step.keys = DropPath(folder, step.keys);
  }
  return ToScript(steps);
}

// The machine's keyboard, counting the desktop's keys as the program
// reads them (wherever it reads them).
class KeyWatch : public platform::Keyboard {
 public:
  explicit KeyWatch(platform::Keyboard& keyboard) : keyboard_(keyboard) {}
  bool KeyWaiting() override { return keyboard_.KeyWaiting(); }
  unsigned char ReadKey() override {
    const unsigned char key = keyboard_.ReadKey();
    // A scan code after a 0 is no control character.
    if (!after_zero_ && program::DesktopKeyButton(key)) ++desktop_keys_read_;
    after_zero_ = key == 0 && !after_zero_;
    return key;
  }
  void DiscardKeys() override {
    after_zero_ = false;
    keyboard_.DiscardKeys();
  }
  std::uint64_t DesktopKeysRead() const { return desktop_keys_read_; }

 private:
  platform::Keyboard& keyboard_;
  bool after_zero_ = false;
  std::uint64_t desktop_keys_read_ = 0;
};

platform::Machine WithKeyboard(const platform::Machine& m, platform::Keyboard& keyboard) {
  return platform::Machine{m.vga, m.display, m.mouse,   keyboard, m.console,
                           m.dos, m.printer, m.speaker, m.timer,  m.program_folder};
}

// LPT1 as the desktop's page printers: one print goes to a PDF file in the
// run's folder, the next to a PNG file, and so on, each rendered from the
// print's bytes as a user's print to a file is.
class PageFilePrinters final : public platform::Printer {
 public:
  explicit PageFilePrinters(const testing_support::TempFolder& folder)
      : pdf_(platform::PrinterNamed(folder.PathOf("hoja.pdf"), renderer_)),
        png_(platform::PrinterNamed(folder.PathOf("hoja.png"), renderer_)) {}

  std::uint8_t Status() override { return Next().Status(); }
  bool Open() override { return Next().Open(); }
  std::size_t Write(std::span<const std::uint8_t> bytes) override { return Next().Write(bytes); }
  void Close() override {
    Next().Close();
    ++prints_;
  }
  void NameJob(std::string_view title_cp437) override { Next().NameJob(title_cp437); }

 private:
  platform::Printer& Next() { return prints_ % 2 == 0 ? *pdf_ : *png_; }

  const print::EscpPageRenderer renderer_;
  std::unique_ptr<platform::Printer> pdf_;
  std::unique_ptr<platform::Printer> png_;
  int prints_ = 0;
};

platform::ScriptedMachine::Options PrintingTo(platform::Printer& lpt1) {
  platform::ScriptedMachine::Options options;
  options.lpt1 = &lpt1;
  return options;
}

class Run {
 public:
  Run(const platform::Script& script, const testing_support::TempFolder& folder)
      : steps_(script.Steps()),
        printers_(folder),
        machine_(testing_support::MakeMachine(WithDropFiles(script, folder), folder,
                                              PrintingTo(printers_))),
        keys_(machine_->machine().keyboard),
        app_(std::make_unique<app::App>(WithKeyboard(machine_->machine(), keys_))) {}

  Outcome Go() {
    try {
      if (const auto code = program::StartUp(*app_)) {
        return Finish(Verdict::StartUpFailed, "the program did not start",
                      "exit code " + std::to_string(*code));
      }
      ScreenWatch screen(machine_->vga);
      for (;;) {
        if (auto broken = CheckIdle(screen)) {
          return Finish(Verdict::Invariant, broken->rule, broken->detail);
        }
        const Before before = Note();
        if (!program::MainLoopPass(*app_)) break;
        ++counts_.passes;
        if (auto broken = CheckPass(screen, before)) {
          return Finish(Verdict::Invariant, broken->rule, broken->detail);
        }
        screen.TakeMarked();
      }
      return End(Verdict::Left);
    } catch (const platform::TerminationRequested&) {
      // As the program's run does: wherever the request found it, what
      // its loops held is unwound by now.
      return Terminate();
    } catch (const platform::ScriptEnded&) {
      return Finish(Verdict::Clean, "", "");
    } catch (const platform::ScriptStuck&) {
      return Finish(Verdict::Stuck, "the program polls the pointer without reading the buttons",
                    Where());
    } catch (const std::bad_alloc&) {
      return Finish(Verdict::Exception, "memory exhausted", Where());
    } catch (const std::exception& e) {
      return Finish(Verdict::Exception, std::string(typeid(e).name()) + ": " + e.what(), Where());
    } catch (...) {
      return Finish(Verdict::Exception, "an exception of unknown type", Where());
    }
  }

 private:
  struct Before {
    std::size_t step = 0;
    int tool = 0;
    bool close_pending = false;
    std::uint64_t desktop_keys = 0;
    bool drop_waiting = false;
    int pointer_x = 0;
    int pointer_y = 0;
    int buttons = 0;
  };

  std::size_t StepsTaken() const { return steps_.size() - machine_->StepsLeft(); }

  std::string Where() const {
    return "after " + std::to_string(StepsTaken()) + " of " + std::to_string(steps_.size()) +
           " steps";
  }

  Before Note() {
    return Before{StepsTaken(),
                  app_->state.tool_number,
                  app_->machine.display.CloseRequested(),
                  keys_.DesktopKeysRead(),
                  DropWaiting(),
                  app_->state.pointer_x,
                  app_->state.pointer_y,
                  app_->state.buttons};
  }

  // Whether a dropped file waits for the main loop, looked at without
  // taking it.
  bool DropWaiting() {
    platform::Display& display = app_->machine.display;
    std::optional<std::string> dropped = display.TakeDroppedFile();
    if (!dropped) return false;
    display.NoteDroppedFile(std::move(*dropped));
    return true;
  }

  // What holds whenever the loop is between passes.
  std::optional<Broken> CheckIdle(ScreenWatch& screen) {
    if (machine_->vga.Mode() != platform::kGraphicsMode) {
      return Broken{"the main loop runs outside graphics mode", ""};
    }
    if (!machine_->ErrorLines().empty()) {
      return Broken{"the program reported an error on its console",
                    machine_->ErrorLines().front() + ", " + Where()};
    }
    if (const int counter = machine_->VisibilityCounter(); counter != 0) {
      return Broken{"the pointer is hidden between passes of the main loop",
                    "visibility counter " + std::to_string(counter) + ", " + Where()};
    }
    if (auto broken = CheckSettings(app_->state, app_->tool_states)) {
      broken->detail += ", " + Where();
      return broken;
    }
    if (auto broken = CheckScreenViewport(*app_)) {
      broken->detail += ", " + Where();
      return broken;
    }
    // The probe's pixels are back as they were; nothing to show.
    screen.TakeMarked();
    return std::nullopt;
  }

  std::optional<Broken> CheckPass(ScreenWatch& screen, const Before& before) {
    if (auto broken = screen.CheckMarks()) {
      broken->detail += ", " + Where();
      return broken;
    }
    const app::AppState& s = app_->state;
    // A close request ends a pass before it reads the pointer; the pass
    // then ran the exit flow.
    bool closed = before.close_pending;
    for (std::size_t i = before.step; i < StepsTaken(); ++i) {
      if (steps_[i].kind == platform::ScriptStep::Kind::Close) closed = true;
    }
    if (closed) return std::nullopt;
    // A dropped file or a desktop key ends a pass without reading the
    // pointer: the pass is the press of a panel button (the key's, or the
    // load's), so it may change the panel as that press does.
    if (keys_.DesktopKeysRead() != before.desktop_keys) return std::nullopt;
    // A pass that took a drop leaves the pointer's state as it was (a
    // later drop may be waiting again by the end of it).
    bool dropped = before.drop_waiting;
    for (std::size_t i = before.step; i < StepsTaken(); ++i) {
      if (steps_[i].kind == platform::ScriptStep::Kind::Drop) dropped = true;
    }
    const bool pointer_kept = s.pointer_x == before.pointer_x && s.pointer_y == before.pointer_y &&
                              s.buttons == before.buttons;
    if (dropped && pointer_kept) return std::nullopt;
    const int x = s.pointer_x;
    const int y = s.pointer_y;
    const int button = s.buttons >= 1 ? IconButtonAt(x, y) : -1;
    // A held button repeats its handler on every pass; it counts once.
    if (button >= 0 && button != pressed_button_) ++counts_.button_presses[button];
    pressed_button_ = button;
    if (s.buttons >= 1 && !Inside(app::layout::kCanvasWindow, x, y)) return std::nullopt;
    std::vector<Region> allowed = {app::layout::kReadoutLabel};
    if (before.tool == kMagnifierTool || s.tool_number == kMagnifierTool) {
      allowed.push_back(app::layout::kZoomPanel);
    }
    if (auto broken = screen.CheckPanelKept(allowed)) {
      const std::string pass =
          s.buttons >= 1 ? "buttons " + std::to_string(s.buttons) + " down" : std::string("a move");
      broken->detail = pass + " at " + At(x, y) + " with tool " + std::to_string(s.tool_number) +
                       ": " + broken->detail + ", " + Where();
      return broken;
    }
    return std::nullopt;
  }

  Outcome Terminate() {
    try {
      files::WriteRescueCopy(*app_);
      return End(Verdict::Terminated);
    } catch (const std::exception& e) {
      return Finish(Verdict::Exception,
                    std::string("ending: ") + typeid(e).name() + ": " + e.what(), Where());
    }
  }

  // Shutdown, after the loop: text mode again, the window closed.
  Outcome End(Verdict verdict) {
    program::ShutDown(*app_);
    if (machine_->vga.Mode() != platform::kTextMode) {
      return Finish(Verdict::Invariant, "the program ended without text mode", "");
    }
    if (machine_->WindowOpen()) {
      return Finish(Verdict::Invariant, "the program ended with its window open", "");
    }
    return Finish(verdict, "", "");
  }

  Outcome Finish(Verdict verdict, std::string rule, std::string detail) {
    counts_.steps = StepsTaken();
    return Outcome{verdict, std::move(rule), std::move(detail), counts_};
  }

  std::vector<platform::ScriptStep> steps_;
  PageFilePrinters printers_;  // before the machine printing to it
  std::unique_ptr<platform::ScriptedMachine> machine_;
  KeyWatch keys_;
  std::unique_ptr<app::App> app_;
  RunCounts counts_;
  int pressed_button_ = -1;
};

}  // namespace

Outcome RunScript(const platform::Script& script, const testing_support::TempFolder& folder) {
  return Run(script, folder).Go();
}

}  // namespace soak
