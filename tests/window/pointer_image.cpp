// Prints the cursor the X server shows at the pointer, as the pointer's
// table is written: one line a row, '#' opaque white, 'X' opaque black,
// '.' transparent, '?' anything else. xwd and screenshots leave the
// cursor out; XFixes hands over its picture.
// Usage: pointer_image
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pointer_image: no display\n");
    return 2;
  }
  int event_base = 0;
  int error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "pointer_image: no XFIXES\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return 2;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      // Premultiplied ARGB in the low 32 bits of each long.
      const auto argb = static_cast<unsigned>(image->pixels[y * image->width + x] & 0xFFFFFFFFu);
      const char cell = argb == 0xFFFFFFFFu   ? '#'
                        : argb == 0xFF000000u ? 'X'
                        : argb == 0           ? '.'
                                              : '?';
      std::putchar(cell);
    }
    std::putchar('\n');
  }
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
