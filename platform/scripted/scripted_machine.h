#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/print_screen.h"
#include "platform/printer/recording_printer.h"
#include "platform/scripted/script.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "platform/vga.h"

namespace platform {

// Raised when the program asks for input after the script's last step, so
// that a test can run the real main loop to the end of its script.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the script has no more steps") {}
};
// Raised when the program keeps polling without ever taking a step.
struct ScriptStuck : std::runtime_error {
  ScriptStuck() : std::runtime_error("the program polls without taking the script's steps") {}
};

// The test machine: a script of mouse states and key bytes that the
// program's own polls consume, deterministic and without sleeps; video
// memory, DAC, console lines, files, printer bytes and tones are open to
// assertions.
class ScriptedMachine {
 public:
  struct Options {
    bool pointer_present = true;
    bool can_show_vga = true;
    bool window_opens = true;
    // The DOS name of the folder the program was started from.
    std::string program_folder;
    // How long Shift+Print Screen waits for the handler's answer.
    int print_screen_wait_ms = kPrintScreenWaitMs;
    // The printer on LPT1 instead of the recording one (it must outlive
    // the machine), for a run through the host's page printers.
    Printer* lpt1 = nullptr;
  };
  // setup says which host folders stand for the drives; LPT1 is the
  // recording printer unless the options name another.
  ScriptedMachine(Script script, DosSetup setup);
  ScriptedMachine(Script script, DosSetup setup, Options options);

  Machine machine();

  Vga vga;
  RecordingPrinter printer;

  struct ToneRecord {
    int frequency_hz;
    int duration_ms;
    friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
  };
  const std::vector<ToneRecord>& Tones() const { return speaker_.tones; }
  const std::vector<std::string>& ConsoleLines() const { return console_.lines; }
  const std::vector<std::string>& ErrorLines() const { return console_.error_lines; }
  bool WindowOpen() const { return display_.window_open; }
  // The window's title as the desktop shows it (UTF-8), and how many times
  // the program set it.
  const std::string& Title() const { return display_.title; }
  int TitlesSet() const { return display_.titles_set; }
  int VisibilityCounter() const { return mouse_.VisibilityCounter(); }
  // Steps not yet taken.
  std::size_t StepsLeft() const { return input_.StepsLeft(); }
  // More of what the user does, after the steps already there.
  void Append(const Script& more) { input_.Append(more); }
  Dos& dos() { return *dos_; }
  // How the script's last Shift+Print Screen went.
  std::optional<PrintScreenResult> LastPrintScreen() const { return last_print_screen_; }

 private:
  void RaisePrintScreenHere();

  class Input {
   public:
    explicit Input(Script script) : steps_(script.Steps()) {}
    PointerPosition Position();
    int Buttons();
    bool KeyWaiting();
    unsigned char ReadKey();
    void DiscardKeys() { keys_.clear(); }
    void Warp(int x, int y);
    std::size_t StepsLeft() const { return steps_.size() - next_; }
    std::uint64_t ReadingsTaken() const { return readings_taken_; }
    void Append(const Script& more) {
      steps_.insert(steps_.end(), more.Steps().begin(), more.Steps().end());
    }
    bool close_requested = false;
    // Raises INT 5 when the script reaches a Print Screen step.
    std::function<void()> print_screen;
    // Hands a dropped file's host path to the window.
    std::function<void(std::string)> drop;

   private:
    void Advance();
    void CountIdle();
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    int x_ = 0;
    int y_ = 0;
    int buttons_ = 0;
    int readings_left_ = 0;
    std::deque<unsigned char> keys_;
    std::uint64_t idle_calls_ = 0;
    std::uint64_t readings_taken_ = 0;
  };

  class Mouse final : public MouseDriver {
   public:
    explicit Mouse(Input& input, bool present) : input_(input), present_(present) {}
    bool Reset() override;
    PointerPosition Position() override { return input_.Position(); }
    int Buttons() override { return input_.Buttons(); }
    void SetPosition(int x, int y) override { input_.Warp(x, y); }

   protected:
    void OnVisibilityChanged(bool) override {}

   private:
    Input& input_;
    bool present_;
  };

  class KeyQueue final : public Keyboard {
   public:
    explicit KeyQueue(Input& input) : input_(input) {}
    bool KeyWaiting() override { return input_.KeyWaiting(); }
    unsigned char ReadKey() override { return input_.ReadKey(); }
    void DiscardKeys() override { input_.DiscardKeys(); }

   private:
    Input& input_;
  };

  class ScriptedDisplay final : public Display {
   public:
    ScriptedDisplay(Input& input, Options options) : input_(input), options_(options) {}
    bool PointerPresent() override { return options_.pointer_present; }
    bool CanShowVga() override { return options_.can_show_vga; }
    bool OpenWindow() override { return window_open = options_.window_opens; }
    void CloseWindow() override { window_open = false; }
    void SetTitle(std::string_view document_cp437, std::string_view program_cp437) override {
      title = JoinedTitle(document_cp437, program_cp437);
      ++titles_set;
    }
    bool CloseRequested() override { return input_.close_requested; }
    void ClearCloseRequest() override { input_.close_requested = false; }
    bool window_open = false;
    // As the desktop shows it, in UTF-8; and how often it was set.
    std::string title;
    int titles_set = 0;

   private:
    Input& input_;
    Options options_;
  };

  // The script's clock: every button reading takes a millisecond.
  class ReadingClock final : public Timer {
   public:
    explicit ReadingClock(const Input& input) : input_(input) {}
    std::uint64_t Milliseconds() override { return input_.ReadingsTaken(); }

   private:
    const Input& input_;
  };

  class RecordingConsole final : public Console {
   public:
    void WriteLine(std::string_view cp437) override { lines.emplace_back(cp437); }
    void WriteErrorLine(std::string_view cp437) override { error_lines.emplace_back(cp437); }
    std::vector<std::string> lines;
    std::vector<std::string> error_lines;
  };

  class RecordingSpeaker final : public Speaker {
   public:
    void Tone(int frequency_hz, int duration_ms) override {
      tones.push_back(ToneRecord{frequency_hz, duration_ms});
    }
    std::vector<ToneRecord> tones;
  };

  Input input_;
  Mouse mouse_;
  KeyQueue keyboard_;
  ScriptedDisplay display_;
  RecordingConsole console_;
  RecordingSpeaker speaker_;
  ReadingClock clock_;
  std::string program_folder_;
  // The host folder of the DOS current directory, which INT 5 hands over.
  std::string current_host_folder_;
  int print_screen_wait_ms_;
  std::optional<PrintScreenResult> last_print_screen_;
  Printer* lpt1_;             // after the recording printer it may name
  std::unique_ptr<Dos> dos_;  // after the printer it opens as LPT1
};

}  // namespace platform
