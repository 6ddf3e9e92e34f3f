#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "platform/sdl/input_method.h"
#include "platform/sdl/key_translation.h"
#include "platform/termination.h"

namespace platform {
namespace {

// An idle program has presented everything before it waits, and only an
// event can give it something to do; the wait still ends now and then so
// that nothing can keep it asleep for long. A program that reads the clock
// waits for time as well, so its waits end at the clock's next tick until
// it has stopped reading it for a while.
constexpr int kIdleWaitMs = 250;
constexpr int kTimedWaitMs = 1;
constexpr Uint64 kFrameMs = 16;
constexpr std::size_t kMostButtonChanges = 16;

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

}  // namespace

SdlInput::SdlInput(SdlScreen& screen, Vga& vga, PollTuning tuning)
    : screen_(screen), vga_(vga), tuning_(tuning), watch_(vga) {}

void SdlInput::Poll() {
  RaiseTerminationOnce();
  // Unwinding after the termination: nothing may wait any longer.
  if (termination_raised_) return;
  bool pump_due = ++polls_since_pump_ >= tuning_.polls_per_pump;
  if (watch_.Changed()) {
    // The program is drawing: keep it running, but let the window follow
    // within a frame even when it polls only now and then. Drawing the
    // same pixels again is nothing new and does not keep it running.
    idle_polls_ = 0;
    pump_due = pump_due || SDL_GetTicks64() - last_pump_ms_ >= kFrameMs;
  }
  if (pump_due) {
    polls_since_pump_ = 0;
    last_pump_ms_ = SDL_GetTicks64();
    Pump();
    screen_.Present(SdlScreen::PresentTiming::WhenDue);
  }
  // Once idle, every poll that still finds nothing new waits for the next
  // event; any change ends the run.
  if (idle_polls_ >= tuning_.idle_polls_before_wait) {
    // The poll that follows a timed wait, before the program has looked at
    // the clock, finds the same moment: the program gets to its clock.
    if (poll_after_timed_wait_) {
      poll_after_timed_wait_ = false;
    } else {
      WaitForEvent();
    }
  } else {
    ++idle_polls_;
  }
}

void SdlInput::WaitForEvent() {
  RaiseTerminationOnce();
  if (termination_raised_) return;
  // The wait itself looks at SDL's queue first; only the pointer's
  // visibility must be right before the program sleeps.
  if (screen_.HasWindow()) screen_.ApplyPointerVisibility(pointer_visible_);
  // An idle wait reads no clock: only a program that reads the clock itself
  // is timed.
  const std::uint64_t now_ms = SDL_GetTicks64();
  if (time_wanted_ && now_ms - time_wanted_ms_ >= tuning_.timed_spell_ms) {
    time_wanted_ = false;
  }
  int timeout_ms = time_wanted_ ? kTimedWaitMs : kIdleWaitMs;
  // A program that said when it must run again sleeps until then; once the
  // moment has come, its clock paces it again.
  if (wake_by_ms_ && *wake_by_ms_ <= now_ms) wake_by_ms_.reset();
  if (wake_by_ms_) {
    timeout_ms = static_cast<int>(std::min<std::uint64_t>(*wake_by_ms_ - now_ms, kIdleWaitMs));
  }
  // A timed program wakes every millisecond; the window still follows it
  // once a refresh, and all of it before a longer wait.
  screen_.Present(time_wanted_ ? SdlScreen::PresentTiming::WhenDue : SdlScreen::PresentTiming::Now);
  // Reading the input method's tables waits until the first frame is on
  // screen; keys still waiting in the queue reach it.
  if (screen_.HasWindow() && !screen_.HasUnpresentedChanges()) {
    OpenInputMethod(SDL_GetWindowFromID(screen_.WindowId()));
  }
  ++waits_taken_;
  last_wait_limit_ms_ = timeout_ms;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms)) {
    Handle(event);
    Pump();
  } else {
    poll_after_timed_wait_ = time_wanted_;
  }
  // A signal ends the wait early; the program hears of it at once.
  RaiseTerminationOnce();
}

// The termination unwinds the program once; a wait met while unwinding
// returns at once instead of raising it again.
void SdlInput::RaiseTerminationOnce() {
  if (termination_raised_ || !TerminationSignals::Arrived()) return;
  termination_raised_ = true;
  throw TerminationRequested();
}

void SdlInput::Pump() {
  if (!screen_.HasWindow()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  screen_.ApplyPointerVisibility(pointer_visible_);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      screen_.RequestClose();
      NoteActivity();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == screen_.WindowId()) screen_.OnWindowEvent(event.window);
      NoteActivity();
      break;
    case SDL_MOUSEMOTION: {
      const SDL_Point p = screen_.ToScreen(event.motion.x, event.motion.y);
      if (p.x != x_ || p.y != y_) NoteActivity();
      x_ = p.x;
      y_ = p.y;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = ButtonBit(event.button.button);
      if (bit == 0) break;
      const SDL_Point p = screen_.ToScreen(event.button.x, event.button.y);
      x_ = p.x;
      y_ = p.y;
      live_buttons_ =
          event.type == SDL_MOUSEBUTTONDOWN ? (live_buttons_ | bit) : (live_buttons_ & ~bit);
      // A program that stops polling for long keeps only the latest clicks.
      if (button_changes_.size() >= kMostButtonChanges) button_changes_.pop_front();
      button_changes_.push_back(ButtonChange{live_buttons_, p.x, p.y});
      NoteActivity();
      break;
    }
    case SDL_KEYDOWN: {
      const auto& key = event.key.keysym;
      // Alt+Enter, and F11 as most desktop programs have it.
      if (((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) ||
          key.sym == SDLK_F11) {
        if (!event.key.repeat) screen_.ToggleFullScreen();
        break;
      }
      // The program stands still while the handler of INT 5 works.
      if (key.sym == SDLK_PRINTSCREEN && (key.mod & KMOD_SHIFT)) {
        if (!event.key.repeat && print_screen_) print_screen_();
        NoteActivity();
        break;
      }
      for (const char byte : KeyDownBytes(event.key))
        keys_.push_back(static_cast<unsigned char>(byte));
      NoteActivity();
      break;
    }
    // A file dropped on the window waits for the program's main loop. SDL
    // hands over the path, and a dropped text, for us to free.
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        screen_.NoteDroppedFile(event.drop.file);
        SDL_free(event.drop.file);
      }
      NoteActivity();
      break;
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);
      break;
    case SDL_TEXTINPUT:
      for (const char byte : TextInputBytes(event.text.text))
        keys_.push_back(static_cast<unsigned char>(byte));
      NoteActivity();
      break;
    default:
      break;
  }
}

// While button changes wait to be seen, the position reported is the one
// the change happened at, so a quick click lands where it was made.
PointerPosition SdlInput::Position() const {
  if (button_changes_.empty()) return PointerPosition{x_, y_};
  return PointerPosition{button_changes_.front().x, button_changes_.front().y};
}

int SdlInput::TakeButtons() {
  // While unwinding after the termination, no button is down, so that a
  // wait for the release ends.
  if (termination_raised_) return 0;
  if (button_changes_.empty()) return shown_buttons_;
  shown_buttons_ = button_changes_.front().buttons;
  button_changes_.pop_front();
  NoteActivity();
  return shown_buttons_;
}

void SdlInput::Warp(int x, int y) {
  x_ = std::clamp(x, 0, kScreenWidth - 1);
  y_ = std::clamp(y, 0, kScreenHeight - 1);
  if (screen_.HasWindow()) {
    const SDL_Point p = screen_.ToWindow(x_, y_);
    SDL_WarpMouseInWindow(nullptr, p.x, p.y);
  }
}

unsigned char SdlInput::TakeKey() {
  while (keys_.empty()) {
    // While unwinding after the termination, a reader gets Esc: it ends
    // every text entry.
    if (termination_raised_) return kKeyEscape;
    WaitForEvent();
  }
  const unsigned char byte = keys_.front();
  keys_.pop_front();
  return byte;
}

bool SdlMouse::Reset() {
  ResetCounter();
  return screen_.PointerPresent();
}

PointerPosition SdlMouse::Position() {
  input_.Poll();
  return input_.Position();
}

int SdlMouse::Buttons() {
  input_.Poll();
  return input_.TakeButtons();
}

void SdlMouse::SetPosition(int x, int y) {
  input_.Warp(x, y);
}

bool SdlKeyboard::KeyWaiting() {
  input_.Poll();
  return input_.KeyWaiting();
}

unsigned char SdlKeyboard::ReadKey() {
  return input_.TakeKey();
}

void SdlKeyboard::DiscardKeys() {
  input_.DiscardKeys();
}

}  // namespace platform
