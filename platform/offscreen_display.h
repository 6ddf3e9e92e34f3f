#pragma once

#include <string_view>

#include "platform/display.h"

namespace platform {

// A display that is always there and shows nothing: the graphics library
// draws into video memory only. For tools that render pictures to files,
// and for tests of drawing.
class OffscreenDisplay final : public Display {
 public:
  bool PointerPresent() override { return true; }
  bool CanShowVga() override { return true; }
  bool OpenWindow() override { return true; }
  void CloseWindow() override {}
  void SetTitle(std::string_view, std::string_view) override {}
  bool CloseRequested() override { return false; }
  void ClearCloseRequest() override {}
};

}  // namespace platform
