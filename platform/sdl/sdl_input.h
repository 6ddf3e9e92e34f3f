#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/shown_picture_watch.h"
#include "platform/vga.h"

struct _XDisplay;

namespace platform {

// Mouse and keyboard state kept by the machine itself, updated from SDL's
// events on the program's own thread. Polls answer from that state; only
// after a run of polls that found nothing new (no event, nothing new drawn
// on the screen) does the machine present the screen and block until the
// next event, or for a millisecond while the program keeps reading the
// clock.
// How often a busy program's polls look at SDL's queue, and how many polls
// in a row must find nothing new before the machine blocks. A poll that
// finds nothing costs nanoseconds, so both are reached within microseconds;
// the run is long enough for a program that computes between its polls
// without drawing (a curve clipped away outside the window) to go on.
// A program that read the clock within the last timed_spell_ms is timing
// something (a brush held still, a held arrow's repeat) and may poll any
// number of times before it reads the clock again, so every wait in that
// spell lasts a millisecond; longer than one pass of such a program takes,
// short enough that a program that stopped timing soon waits idle again.
struct PollTuning {
  std::uint32_t polls_per_pump = 1024;
  std::uint32_t idle_polls_before_wait = 256;
  std::uint64_t timed_spell_ms = 250;
};

class SdlInput {
 public:
  SdlInput(SdlScreen& screen, Vga& vga, PollTuning tuning = {});

  // One poll of the program: cheap unless the program has been idle.
  void Poll();
  // Presents what changed, then blocks until an event arrives (or a
  // while has passed, a millisecond while the program wants time).
  void WaitForEvent();
  // The program read the clock at now_ms: it waits for time to pass as well
  // as for the user, so the waits of the next timed spell end at the
  // clock's next tick.
  // The program must run again at `ms`: the next waits end by then instead
  // of at every tick of the clock. What asks for a moment asks again each
  // time it runs (the pencil on every pass), so a moment asked for after a
  // later reading of the clock replaces the one before: a brush that stamped
  // at a new place since asks for its next stamp from then, and the older
  // moment would wake the program for nothing. Moments asked for after the
  // same reading keep the earliest.
  void WakeBy(std::uint64_t ms) {
    if (!wake_by_ms_ || ms < *wake_by_ms_ || wake_asked_at_reading_ != clock_readings_) {
      wake_by_ms_ = ms;
    }
    wake_asked_at_reading_ = clock_readings_;
  }
  // A wake moment the clock has reached is over: the moment the program
  // asks for next must not be lost behind it (a wait of a millisecond, then
  // another until the moment it asked for).
  void NoteTimeWanted(std::uint64_t now_ms) {
    ++clock_readings_;
    time_wanted_ = true;
    time_wanted_ms_ = now_ms;
    poll_after_timed_wait_ = false;
    if (wake_by_ms_ && *wake_by_ms_ <= now_ms) wake_by_ms_.reset();
  }
  // How often the machine has waited for an event so far, and the longest
  // the last of those waits could last.
  std::uint64_t WaitsTaken() const { return waits_taken_; }
  int LastWaitLimitMs() const { return last_wait_limit_ms_; }

  // Mouse state as the driver reports it.
  PointerPosition Position() const;
  int TakeButtons();
  void Warp(int x, int y);
  void SetPointerVisible(bool visible) { pointer_visible_ = visible; }

  // What Shift+Print Screen in the window does: raise INT 5.
  void SetPrintScreenHook(std::function<void()> hook) { print_screen_ = std::move(hook); }

  // Key bytes.
  bool KeyWaiting() const { return !keys_.empty(); }
  unsigned char TakeKey();
  void DiscardKeys() { keys_.clear(); }

 private:
  struct ButtonChange {
    int buttons;
    int x;
    int y;
  };
  // Takes every event waiting; true when one of them was for the machine.
  bool Pump();
  bool Handle(const SDL_Event& event);
  bool WaitForInput(int timeout_ms);
  bool WaitOnConnection(_XDisplay* display, int timeout_ms);
  _XDisplay* WindowConnection();
  void Present(SdlScreen::PresentTiming timing);
  void NoteActivity() { idle_polls_ = 0; }
  void RaiseTerminationOnce();

  SdlScreen& screen_;
  Vga& vga_;
  PollTuning tuning_;
  int x_ = 0;
  int y_ = 0;
  int live_buttons_ = 0;
  // Button changes not yet seen by a buttons reading, oldest first; the
  // front is what the driver reports now.
  std::deque<ButtonChange> button_changes_;
  int shown_buttons_ = 0;
  std::deque<unsigned char> keys_;
  bool pointer_visible_ = false;
  std::uint32_t polls_since_pump_ = 0;
  Uint64 last_pump_ms_ = 0;
  std::uint32_t idle_polls_ = 0;
  ShownPictureWatch watch_;
  bool time_wanted_ = false;
  std::optional<std::uint64_t> wake_by_ms_;
  std::uint64_t clock_readings_ = 0;
  std::uint64_t wake_asked_at_reading_ = 0;
  // Something new was drawn since everything was last presented.
  bool drawn_since_present_ = true;
  // The X connection of the window with this id, none on other drivers.
  Uint32 connection_window_id_ = 0;
  _XDisplay* connection_ = nullptr;
  std::uint64_t time_wanted_ms_ = 0;
  bool poll_after_timed_wait_ = false;
  std::uint64_t waits_taken_ = 0;
  int last_wait_limit_ms_ = 0;
  bool termination_raised_ = false;
  std::function<void()> print_screen_;
};

class SdlMouse final : public MouseDriver {
 public:
  SdlMouse(SdlScreen& screen, SdlInput& input) : screen_(screen), input_(input) {}
  bool Reset() override;
  PointerPosition Position() override;
  int Buttons() override;
  void SetPosition(int x, int y) override;

 protected:
  void OnVisibilityChanged(bool visible) override { input_.SetPointerVisible(visible); }

 private:
  SdlScreen& screen_;
  SdlInput& input_;
};

class SdlKeyboard final : public Keyboard {
 public:
  explicit SdlKeyboard(SdlInput& input) : input_(input) {}
  bool KeyWaiting() override;
  unsigned char ReadKey() override;
  void DiscardKeys() override;

 private:
  SdlInput& input_;
};

}  // namespace platform
