#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What stands in for the VGA card and the monitor: the window that shows
// video memory.
class Display {
 public:
  virtual ~Display() = default;
  // True when the desktop gives a pointer (the mouse driver's reset).
  virtual bool PointerPresent() = 0;
  // After PointerPresent found none: what to tell the user when a display
  // is named but would not open (code page 437). Nothing when there is no
  // display at all, which is no mouse.
  virtual std::optional<std::string> OpenFailure() { return std::nullopt; }
  // True when the desktop can show the 640 x 480 screen (adapter detection).
  virtual bool CanShowVga() = 0;
  // Graphics mode on: the window appears. False when it cannot be created.
  virtual bool OpenWindow() = 0;
  // Back to text mode: the window goes.
  virtual void CloseWindow() = 0;
  // The window's title, in code page 437.
  virtual void SetTitle(std::string_view cp437) = 0;
  // The user asked to close the window; the program reads and clears it.
  virtual bool CloseRequested() = 0;
  virtual void ClearCloseRequest() = 0;
};

}  // namespace platform
