#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/scanout.h"

namespace platform {

// Where the picture lies in the window: a whole factor, the top-left
// corner, and the window's size around it (the rest is black).
struct WindowPlacement {
  int scale = 1;
  int offset_x = 0;
  int offset_y = 0;
  int window_width = 0;
  int window_height = 0;
};

// The window's picture scaled by the X server: the 640 x 480 frame is kept
// in a client image (shared memory where the server is local), its changed
// rows are put into a pixmap of the server (where the server offers shared
// pixmaps, that pixmap is the shared image itself), and XRender draws it
// into the window scaled by the whole factor, each pixel a block of the
// nearest source pixel. The process holds a quarter of what a scaled
// window surface holds (1.2 MB instead of 4.7 MB at scale 2), and each
// present sends a quarter of the bytes. The pixmap keeps the last frame, so
// a window whose content was lost is drawn again without the client.
class XScaledPresent {
 public:
  // Null where the window is not on X11, or the server lacks what this
  // needs (RENDER 0.6, a true- or direct-colour visual of 32-bit pixels in
  // the processor's byte order): SDL's window surface is used instead. The
  // pixmap has the window's format, so its pixel values reach the window
  // as they are, through the colormap SDL gave a direct-colour window.
  static std::unique_ptr<XScaledPresent> Open(SDL_Window* window);
  ~XScaledPresent();
  XScaledPresent(const XScaledPresent&) = delete;
  XScaledPresent& operator=(const XScaledPresent&) = delete;

  // The pixel values of the window's visual, for MakeShownPalette.
  static std::uint32_t FormatPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   const void* format);
  const void* PixelFormat() const;

  // The frame at scale 1, to scan out into; the server has done with the
  // last present's rows before this returns.
  std::uint8_t* Frame();
  int FramePitch() const;

  // Rows first_row..last_row of the frame into the pixmap; nothing to send
  // where the pixmap is the shared image.
  void Put(int first_row, int last_row);
  // Those rows of the pixmap scaled into the window.
  void Draw(int first_row, int last_row, const WindowPlacement& placement);
  // The window around the picture made black.
  void FillBorders(const WindowPlacement& placement);
  // What was asked goes to the server now.
  void Flush();

  // What the server holds for the window (its pixmap, pictures, the image).
  struct Server;

 private:
  explicit XScaledPresent(std::unique_ptr<Server> server);

  std::unique_ptr<Server> server_;
};

}  // namespace platform
