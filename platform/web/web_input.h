#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/shown_picture_watch.h"
#include "platform/vga.h"
#include "platform/web/web_screen.h"

namespace platform {

// Mouse and keyboard state kept by the machine, updated by the page's
// pointer and key events. The program polls in loops, as it did on DOS; the
// browser only shows a frame and delivers events when the program gives the
// thread back. So a busy program yields once a frame, and a program that
// polls without anything new waits (Asyncify suspends it) until the next
// event or the moment it must run again: an idle tab computes nothing.
class WebInput {
 public:
  WebInput(WebScreen& screen, Vga& vga);

  void Poll();
  // Presents what changed, then gives the thread to the browser until an
  // event arrives or the wait's limit has passed.
  void WaitForEvent();
  void NoteTimeWanted(std::uint64_t now_ms) {
    time_wanted_ = true;
    time_wanted_ms_ = now_ms;
  }
  void WakeBy(std::uint64_t ms) {
    if (wake_by_ms_ == 0 || ms < wake_by_ms_) wake_by_ms_ = ms;
  }

  // From the page's events: a position in screen pixels (clamped here), the
  // buttons down as the driver's bits, the bytes of a key.
  void OnPointer(int x, int y, int buttons);
  void OnKeyBytes(std::string_view bytes);
  void OnCloseRequest();

  PointerPosition Position() const;
  int TakeButtons();
  void Warp(int x, int y);
  bool KeyWaiting() const { return !keys_.empty(); }
  unsigned char TakeKey();
  void DiscardKeys() { keys_.clear(); }

 private:
  struct ButtonChange {
    int buttons;
    int x;
    int y;
  };
  void NoteActivity() { idle_polls_ = 0; }

  WebScreen& screen_;
  int x_ = 0;
  int y_ = 0;
  int live_buttons_ = 0;
  // Button changes not yet seen by a buttons reading, oldest first, so that
  // a tap released before the program looked is still a press.
  std::deque<ButtonChange> button_changes_;
  int shown_buttons_ = 0;
  std::deque<unsigned char> keys_;
  std::uint32_t idle_polls_ = 0;
  std::uint64_t last_yield_ms_ = 0;
  ShownPictureWatch watch_;
  bool time_wanted_ = false;
  std::uint64_t time_wanted_ms_ = 0;
  std::uint64_t wake_by_ms_ = 0;
};

class WebMouse final : public MouseDriver {
 public:
  explicit WebMouse(WebInput& input, WebScreen& screen) : input_(input), screen_(screen) {}
  bool Reset() override;
  PointerPosition Position() override;
  int Buttons() override;
  void SetPosition(int x, int y) override { input_.Warp(x, y); }

 protected:
  void OnVisibilityChanged(bool visible) override { screen_.ShowPointer(visible); }

 private:
  WebInput& input_;
  WebScreen& screen_;
};

class WebKeyboard final : public Keyboard {
 public:
  explicit WebKeyboard(WebInput& input) : input_(input) {}
  bool KeyWaiting() override;
  unsigned char ReadKey() override { return input_.TakeKey(); }
  void DiscardKeys() override { input_.DiscardKeys(); }

 private:
  WebInput& input_;
};

}  // namespace platform
