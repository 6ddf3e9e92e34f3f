#pragma once

#include <string>
#include <string_view>

#include "platform/display.h"

namespace graphics::testing {

// A display that answers as told (by default: a VGA, a pointer, a window)
// and remembers whether its window is open.
class FakeDisplay final : public platform::Display {
 public:
  bool PointerPresent() override { return true; }
  bool CanShowVga() override { return can_show_vga; }
  bool OpenWindow() override {
    window_open = window_opens;
    return window_opens;
  }
  void CloseWindow() override { window_open = false; }
  void SetTitle(std::string_view document_cp437, std::string_view program_cp437) override {
    title = platform::JoinedTitle(document_cp437, program_cp437);
  }
  bool CloseRequested() override { return false; }
  void ClearCloseRequest() override {}

  bool can_show_vga = true;
  bool window_opens = true;
  bool window_open = false;
  std::string title;
};

}  // namespace graphics::testing
