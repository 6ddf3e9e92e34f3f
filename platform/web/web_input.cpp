#include "platform/web/web_input.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_clock.h"

namespace platform {
namespace {

// As on the desktop: an idle wait still ends now and then; a program that
// reads the clock is timing something and waits a millisecond at a time
// for as long as it keeps reading it.
constexpr int kIdleWaitMs = 250;
constexpr int kTimedWaitMs = 1;
constexpr std::uint64_t kTimedSpellMs = 250;
constexpr std::uint64_t kFrameMs = 16;
constexpr std::uint32_t kIdlePollsBeforeWait = 256;
constexpr std::size_t kMostButtonChanges = 16;

// The page's side of a wait: the program sleeps until an event handler or
// the time limit wakes it (pintaveloz_page.js).
EM_ASYNC_JS(void, WebSleepUntilEvent, (int limit_ms), { await Module.pintavelozSleep(limit_ms); });

}  // namespace

WebInput::WebInput(WebScreen& screen, Vga& vga) : screen_(screen), watch_(vga) {}

void WebInput::Poll() {
  const std::uint64_t now_ms = WebMilliseconds();
  if (watch_.Changed()) idle_polls_ = 0;
  // A busy program gives the thread back once a frame, so that the page
  // shows what it drew and hands over the events that came meanwhile.
  if (now_ms - last_yield_ms_ >= kFrameMs) {
    screen_.Present();
    emscripten_sleep(0);
    last_yield_ms_ = WebMilliseconds();
  }
  if (idle_polls_ >= kIdlePollsBeforeWait) {
    WaitForEvent();
  } else {
    ++idle_polls_;
  }
}

void WebInput::WaitForEvent() {
  const std::uint64_t now_ms = WebMilliseconds();
  if (time_wanted_ && now_ms - time_wanted_ms_ >= kTimedSpellMs) time_wanted_ = false;
  int limit_ms = time_wanted_ ? kTimedWaitMs : kIdleWaitMs;
  if (wake_by_ms_ != 0 && wake_by_ms_ <= now_ms) wake_by_ms_ = 0;
  if (wake_by_ms_ != 0) {
    limit_ms = static_cast<int>(std::min<std::uint64_t>(wake_by_ms_ - now_ms, kIdleWaitMs));
  }
  screen_.Present();
  WebSleepUntilEvent(limit_ms);
  last_yield_ms_ = WebMilliseconds();
}

void WebInput::OnPointer(int x, int y, int buttons) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  if (x != x_ || y != y_) NoteActivity();
  x_ = x;
  y_ = y;
  if (buttons == live_buttons_) return;
  live_buttons_ = buttons;
  if (button_changes_.size() >= kMostButtonChanges) button_changes_.pop_front();
  button_changes_.push_back(ButtonChange{buttons, x, y});
  NoteActivity();
}

void WebInput::OnKeyBytes(std::string_view bytes) {
  for (const char byte : bytes) keys_.push_back(static_cast<unsigned char>(byte));
  NoteActivity();
}

void WebInput::OnCloseRequest() {
  screen_.RequestClose();
  NoteActivity();
}

// While button changes wait to be seen, the position reported is the one
// the change happened at, so a quick tap lands where it was made.
PointerPosition WebInput::Position() const {
  if (button_changes_.empty()) return PointerPosition{x_, y_};
  return PointerPosition{button_changes_.front().x, button_changes_.front().y};
}

int WebInput::TakeButtons() {
  if (button_changes_.empty()) return shown_buttons_;
  shown_buttons_ = button_changes_.front().buttons;
  button_changes_.pop_front();
  NoteActivity();
  return shown_buttons_;
}

// A page cannot move the user's pointer; the driver reports the new place
// until the pointer moves again.
void WebInput::Warp(int x, int y) {
  x_ = std::clamp(x, 0, kScreenWidth - 1);
  y_ = std::clamp(y, 0, kScreenHeight - 1);
  screen_.PlacePointer(x_, y_);
}

unsigned char WebInput::TakeKey() {
  while (keys_.empty()) WaitForEvent();
  const unsigned char byte = keys_.front();
  keys_.pop_front();
  return byte;
}

bool WebMouse::Reset() {
  ResetCounter();
  return screen_.PointerPresent();
}

PointerPosition WebMouse::Position() {
  input_.Poll();
  return input_.Position();
}

int WebMouse::Buttons() {
  input_.Poll();
  return input_.TakeButtons();
}

bool WebKeyboard::KeyWaiting() {
  input_.Poll();
  return input_.KeyWaiting();
}

}  // namespace platform
