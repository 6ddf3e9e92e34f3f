#include "platform/sdl/sdl_input.h"

#include <poll.h>

#include <algorithm>

#include "platform/sdl/input_method.h"
#include "platform/sdl/key_translation.h"
#include "platform/termination.h"

// Last: Xlib's macros would replace names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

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
    drawn_since_present_ = true;
    pump_due = pump_due || SDL_GetTicks64() - last_pump_ms_ >= kFrameMs;
  }
  if (pump_due) {
    polls_since_pump_ = 0;
    last_pump_ms_ = SDL_GetTicks64();
    Pump();
    Present(SdlScreen::PresentTiming::WhenDue);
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
  Present(time_wanted_ ? SdlScreen::PresentTiming::WhenDue : SdlScreen::PresentTiming::Now);
  // Reading the input method's tables waits until the first frame is on
  // screen; keys still waiting in the queue reach it.
  if (screen_.HasWindow() && !screen_.HasUnpresentedChanges()) {
    OpenInputMethod(SDL_GetWindowFromID(screen_.WindowId()));
  }
  ++waits_taken_;
  last_wait_limit_ms_ = timeout_ms;
  if (!WaitForInput(timeout_ms)) poll_after_timed_wait_ = time_wanted_;
  // A signal ends the wait early; the program hears of it at once.
  RaiseTerminationOnce();
}

// Rows drawn again with the bytes they show (a brush held still stamps the
// same colour every few milliseconds) need no present: the window has
// them. A window that must be drawn whole still is.
void SdlInput::Present(SdlScreen::PresentTiming timing) {
  if (watch_.Changed()) drawn_since_present_ = true;
  if (!drawn_since_present_) vga_.ClearChangedRows();
  screen_.Present(timing);
  if (!screen_.HasUnpresentedChanges()) drawn_since_present_ = false;
}

// True when an event for the machine arrived within timeout_ms.
bool SdlInput::WaitForInput(int timeout_ms) {
  if (_XDisplay* connection = WindowConnection()) return WaitOnConnection(connection, timeout_ms);
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeout_ms)) return false;
  Handle(event);
  Pump();
  return true;
}

// On X the machine waits on the window's connection itself. SDL's own wait
// sends its window an event over a second connection for every event it
// takes while waiting, and that event wakes the program once more for each
// move of the pointer.
bool SdlInput::WaitOnConnection(_XDisplay* connection, int timeout_ms) {
  const Uint64 until_ms = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms);
  for (;;) {
    // Events Xlib read along with a reply, or that SDL queued, are not on
    // the socket any more; requests still buffered must reach the server
    // before the machine sleeps.
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
        XEventsQueued(connection, QueuedAfterFlush) == 0) {
      const Uint64 now_ms = SDL_GetTicks64();
      if (now_ms >= until_ms) return false;
      pollfd socket{ConnectionNumber(connection), POLLIN, 0};
      // A signal ends the wait.
      if (poll(&socket, 1, static_cast<int>(until_ms - now_ms)) <= 0) return false;
    }
    // What SDL makes nothing of for the machine (an X event of its own)
    // does not end the wait.
    if (Pump()) return true;
  }
}

// The window's X connection, asked of SDL once per window.
_XDisplay* SdlInput::WindowConnection() {
  if (!screen_.HasWindow()) return nullptr;
  const Uint32 id = screen_.WindowId();
  if (id != connection_window_id_) {
    connection_window_id_ = id;
    connection_ = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(SDL_GetWindowFromID(id), &info) && info.subsystem == SDL_SYSWM_X11) {
      connection_ = info.info.x11.display;
    }
  }
  return connection_;
}

// The termination unwinds the program once; a wait met while unwinding
// returns at once instead of raising it again.
void SdlInput::RaiseTerminationOnce() {
  if (termination_raised_ || !TerminationSignals::Arrived()) return;
  termination_raised_ = true;
  throw TerminationRequested();
}

bool SdlInput::Pump() {
  if (!screen_.HasWindow()) return false;
  bool taken = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) taken = Handle(event) || taken;
  screen_.ApplyPointerVisibility(pointer_visible_);
  return taken;
}

// True for an event the machine takes note of.
bool SdlInput::Handle(const SDL_Event& event) {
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
      return false;
    case SDL_TEXTINPUT:
      for (const char byte : TextInputBytes(event.text.text))
        keys_.push_back(static_cast<unsigned char>(byte));
      NoteActivity();
      break;
    default:
      return false;
  }
  return true;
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
