#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace platform {

// A picture for the window's icon: width x height pixels row by row, each
// 0xAARRGGBB (alpha 0 is transparent).
struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// A window title as the desktop shows it, in UTF-8: "CASA.PCX — PINTAVELOZ".
// The dash has no code page 437 form, so the window adds it.
inline std::string JoinedTitle(std::string_view document_cp437, std::string_view program_cp437) {
  return Cp437ToUtf8(document_cp437) + " \xE2\x80\x94 " + Cp437ToUtf8(program_cp437);
}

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
  // The window's title: what it shows (the picture's name) and the
  // program's name, in code page 437, joined as the desktop writes titles
  // (`JoinedTitle`).
  virtual void SetTitle(std::string_view document_cp437, std::string_view program_cp437) = 0;
  // The window's own icon, for task bars and window lists that do not go by
  // the launcher; a display without a window ignores it.
  virtual void SetIcon(const WindowIcon&) {}
  // The user asked to close the window; the program reads and clears it.
  virtual bool CloseRequested() = 0;
  virtual void ClearCloseRequest() = 0;

  // A file the user dropped on the window, as its host path (UTF-8): the
  // window notes it, the program takes it between passes of its main loop,
  // as it does a close request. A later drop replaces one not yet taken.
  void NoteDroppedFile(std::string host_path) { dropped_file_ = std::move(host_path); }
  std::optional<std::string> TakeDroppedFile() {
    return std::exchange(dropped_file_, std::nullopt);
  }

 private:
  std::optional<std::string> dropped_file_;
};

}  // namespace platform
