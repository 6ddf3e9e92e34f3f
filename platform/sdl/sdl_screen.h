#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/scanout.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/x_scaled_present.h"
#include "platform/vga.h"

// Xlib's display connection.
struct _XDisplay;

namespace platform {

// Xlib ends the program at an X error nobody expected. SDL wakes its own
// wait with an event sent to the window over a second connection to the X
// server, and the server may take that request after the window's
// destruction from the first: an error about a window the program has
// already destroyed is let go. Every other error goes to the handler that
// was there before (Xlib's own prints it and ends the program). Held from
// before SDL's video starts, so that SDL's handler, which passes errors on
// to the one it found and puts it back when video ends, comes on top.
class DestroyedWindowErrors {
 public:
  DestroyedWindowErrors();
  ~DestroyedWindowErrors();
  DestroyedWindowErrors(const DestroyedWindowErrors&) = delete;
  DestroyedWindowErrors& operator=(const DestroyedWindowErrors&) = delete;

  // The X window is about to be destroyed.
  static void Note(unsigned long x_window);
};

// The window that shows video memory, scaled by a whole factor with the
// picture centred, the DOS arrow as the system's colour cursor. On X11 the
// X server scales the picture (XScaledPresent); elsewhere, and where the
// server cannot, the scan-out goes into SDL's window surface (no OpenGL).
class SdlScreen final : public Display {
 public:
  explicit SdlScreen(Vga& vga);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool PointerPresent() override;
  std::optional<std::string> OpenFailure() override;
  bool CanShowVga() override;
  bool OpenWindow() override;
  void CloseWindow() override;
  void SetTitle(std::string_view document_cp437, std::string_view program_cp437) override;
  void SetIcon(const WindowIcon& icon) override;
  bool CloseRequested() override { return close_requested_; }
  void ClearCloseRequest() override { close_requested_ = false; }

  bool HasWindow() const { return window_ != nullptr; }
  // Converts changed rows and updates them in the window. With
  // PresentTiming::WhenDue it waits until a refresh has passed since the
  // last present.
  enum class PresentTiming { Now, WhenDue };
  void Present(PresentTiming timing);
  bool HasUnpresentedChanges() const { return vga_.AnyRowChanged() || whole_window_stale_; }

  // Window events the input side hands over.
  void OnWindowEvent(const SDL_WindowEvent& event);
  void RequestClose() { close_requested_ = true; }
  void ToggleFullScreen();
  bool FullScreen() const;
  void ApplyPointerVisibility(bool visible);

  // Window coordinates to screen pixels 0..639, 0..479, clamped.
  SDL_Point ToScreen(int window_x, int window_y) const;
  SDL_Point ToWindow(int x, int y) const;
  Uint32 WindowId() const { return window_id_; }

 private:
  void Relayout();
  void HidePointerAtOpen();
  void RebuildCursor();
  void ApplyIcon();
  enum class Extent { ChangedRows, WholeWindow };
  void PresentThroughServer(Extent extent);
  void PresentIntoSurface(SDL_Surface* surface, Extent extent);
  static int SDLCALL WatchExposures(void* self, SDL_Event* event);
  bool ExposureAfterWholePresent();

  Vga& vga_;
  std::optional<VideoStart> video_start_;
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  Uint32 window_id_ = 0;
  SDL_Cursor* cursor_ = nullptr;
  int cursor_scale_ = 0;
  // The pointer's hidden state: a transparent colour cursor (null where
  // none could be made, and SDL hides the pointer itself).
  SDL_Cursor* hidden_cursor_ = nullptr;
  int scale_ = 1;
  int offset_x_ = 0;
  int offset_y_ = 0;
  int window_width_ = 0;
  int window_height_ = 0;
  bool whole_window_stale_ = true;
  bool close_requested_ = false;
  bool pointer_visible_ = false;
  std::uint64_t palette_generation_ = ~std::uint64_t{0};
  ShownPalette palette_{};
  Uint64 last_present_ms_ = 0;
  std::unique_ptr<XScaledPresent> x_present_;
  bool frame_on_server_ = false;
  // X11: the serial of the first request of the last whole present, and
  // of the latest Expose of the window seen since the last one handled. An
  // Expose the server sent before it took that present asks for nothing:
  // the present covered the whole window after it.
  _XDisplay* x_display_ = nullptr;
  unsigned long x_window_ = 0;
  std::optional<unsigned long> whole_present_request_;
  std::optional<unsigned long> latest_expose_serial_;
  Uint8 previous_system_events_ = SDL_DISABLE;
  std::string title_ = "PINTAVELOZ";
  // Kept for a window opened later: SDL copies it into the window.
  WindowIcon icon_;
};

}  // namespace platform
