// Preloaded into the program, makes MIT-SHM answer that the server offers
// no pixmaps in shared memory, as servers that keep pixmaps in video
// memory answer: the frame is then put into a pixmap of the server's own.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

extern "C" Bool XShmQueryVersion(Display* display, int* major, int* minor, Bool* pixmaps) {
  using Query = Bool (*)(Display*, int*, int*, Bool*);
  static const auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XShmQueryVersion"));
  if (real == nullptr) return False;
  const Bool answered = real(display, major, minor, pixmaps);
  if (pixmaps != nullptr) *pixmaps = False;
  return answered;
}
