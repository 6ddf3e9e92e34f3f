#pragma once

#include <string_view>

#include "platform/display.h"

namespace fonts_test {

// A display that is always there: the library draws into video memory only.
class OffscreenDisplay final : public platform::Display {
 public:
  bool PointerPresent() override { return true; }
  bool CanShowVga() override { return true; }
  bool OpenWindow() override { return true; }
  void CloseWindow() override {}
  void SetTitle(std::string_view /*cp437*/) override {}
  bool CloseRequested() override { return false; }
  void ClearCloseRequest() override {}
};

}  // namespace fonts_test
