#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/scanout.h"
#include "platform/vga.h"

namespace platform {

// The screen as a canvas of 640 x 480 pixels in the page: scan-out writes
// its pixels in the canvas's own byte order (red, green, blue, alpha), and
// the page scales the canvas by a whole factor, without smoothing,
// centred on black. Only the rows changed since the last frame are handed
// to the canvas. The pointer is the DOS driver's arrow, as on the desktop:
// drawn by the page over the canvas at the same scale, never into video
// memory, so the canvas's pixels are the screen's alone.
class WebScreen final : public Display {
 public:
  explicit WebScreen(Vga& vga);

  bool PointerPresent() override { return true; }
  bool CanShowVga() override { return true; }
  bool OpenWindow() override;
  void CloseWindow() override;
  void SetTitle(std::string_view document_cp437, std::string_view program_cp437) override;
  bool CloseRequested() override { return close_requested_; }
  void ClearCloseRequest() override { close_requested_ = false; }

  void RequestClose() { close_requested_ = true; }
  // Scan-out of the rows changed since the last frame into the canvas.
  void Present();
  void ShowPointer(bool visible);
  // The driver moved the pointer (a page cannot move the user's): the arrow
  // is drawn there until the pointer moves again.
  void PlacePointer(int x, int y);

 private:
  Vga& vga_;
  bool open_ = false;
  bool close_requested_ = false;
  std::uint64_t palette_generation_ = ~std::uint64_t{0};
  ShownPalette palette_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
