#include "platform/sdl/x_scaled_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <bit>
#include <vector>

#include "platform/vga.h"

namespace platform {
namespace {

// One channel of the visual: where its bits lie in a pixel.
struct Channel {
  int shift = 0;
  int bits = 0;
  explicit Channel(unsigned long mask)
      : shift(mask ? std::countr_zero(mask) : 0), bits(std::popcount(mask)) {}
  std::uint32_t Of(std::uint8_t value) const {
    if (bits <= 0) return 0;
    // Eight bits to the channel's width; wider channels repeat the top bits.
    std::uint32_t wide = value;
    int have = 8;
    while (have < bits) {
      wide = (wide << 8) | value;
      have += 8;
    }
    return (wide >> (have - bits)) << shift;
  }
};

}  // namespace

struct XScaledPresent::Server {
  ::Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  // The visual's channels, and the bits of the depth no channel has (an
  // alpha channel, opaque).
  Channel red{0}, green{0}, blue{0};
  std::uint32_t opaque = 0;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool shared = false;
  // The server offers pixmaps in shared memory, and the pixmap is the
  // shared image itself: rows scanned out are the pixmap's at once.
  bool pixmaps_offered = false;
  bool shared_pixmap = false;
  std::vector<std::uint32_t> own_pixels;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Picture source = 0;
  Picture target = 0;
  int transform_scale = 0;
  // The server may still read the shared image for the last present.
  bool read_in_flight = false;

  ~Server() {
    if (!display) return;
    if (target) XRenderFreePicture(display, target);
    if (source) XRenderFreePicture(display, source);
    if (gc) XFreeGC(display, gc);
    if (pixmap) XFreePixmap(display, pixmap);
    if (shared) XShmDetach(display, &shm);
    XSync(display, False);
    if (shm.shmaddr != nullptr && shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
    if (image) {
      // The pixels are not Xlib's to free.
      image->data = nullptr;
      XDestroyImage(image);
    }
  }
};

namespace {

// X errors of the requests made while it is held are noted instead of
// ending the program: a server may refuse shared memory (not local) or
// a picture format. Failed() comes after the last of those requests.
class ErrorTrap {
 public:
  explicit ErrorTrap(::Display* display) : display_(display) {
    XSync(display_, False);
    failed_ = false;
    previous_ = XSetErrorHandler(&Note);
  }
  // Failed() has waited for the server's answer to every request made
  // while it was held.
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool Failed() {
    XSync(display_, False);
    return failed_;
  }

 private:
  static int Note(::Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
  }
  static inline bool failed_ = false;
  ::Display* display_;
  XErrorHandler previous_ = nullptr;
};

bool HasRenderTransforms(::Display* display) {
  int event_base = 0;
  int error_base = 0;
  if (!XRenderQueryExtension(display, &event_base, &error_base)) return false;
  int major = 0;
  int minor = 0;
  if (!XRenderQueryVersion(display, &major, &minor)) return false;
  return major > 0 || minor >= 6;
}

bool ThirtyTwoBitPixels(::Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
  }
  if (formats) XFree(formats);
  return found;
}

constexpr int kHostByteOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;

// The frame in shared memory; false, with nothing left over, where the
// server cannot attach it.
bool ShareImage(XScaledPresent::Server& server) {
  int major = 0;
  int minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(server.display, &major, &minor, &pixmaps)) return false;
  server.pixmaps_offered = pixmaps && XShmPixmapFormat(server.display) == ZPixmap;
  XImage* image = XShmCreateImage(server.display, server.visual, server.depth, ZPixmap, nullptr,
                                  &server.shm, kScreenWidth, kScreenHeight);
  if (!image) return false;
  server.shm.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * kScreenHeight,
             IPC_CREAT | 0600);
  if (server.shm.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  server.shm.shmaddr = static_cast<char*>(shmat(server.shm.shmid, nullptr, 0));
  if (server.shm.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(server.shm.shmid, IPC_RMID, nullptr);
    server.shm.shmaddr = nullptr;
    XDestroyImage(image);
    return false;
  }
  image->data = server.shm.shmaddr;
#ifdef MADV_POPULATE_WRITE
  // The image's pages made in one call, not one fault at a time during the
  // first scan-out (1.1 ms instead of 1.4 for its 300 pages). A kernel
  // that has no such call makes them at the faults, as before.
  madvise(server.shm.shmaddr, static_cast<std::size_t>(image->bytes_per_line) * kScreenHeight,
          MADV_POPULATE_WRITE);
#endif
  server.shm.readOnly = False;
  bool attached = false;
  {
    ErrorTrap trap(server.display);
    XShmAttach(server.display, &server.shm);
    attached = !trap.Failed();
  }
  // Gone with the process, however it ends; the server holds it while
  // attached.
  shmctl(server.shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(server.shm.shmaddr);
    server.shm.shmaddr = nullptr;
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  server.image = image;
  server.shared = true;
  return true;
}

bool PlainImage(XScaledPresent::Server& server) {
  server.own_pixels.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  server.image = XCreateImage(server.display, server.visual, static_cast<unsigned>(server.depth),
                              ZPixmap, 0, reinterpret_cast<char*>(server.own_pixels.data()),
                              kScreenWidth, kScreenHeight, 32, kScreenWidth * 4);
  if (!server.image) return false;
  // Written as the processor stores words; Xlib swaps for a server that
  // wants the other order.
  server.image->byte_order = kHostByteOrder;
  return true;
}

}  // namespace

std::unique_ptr<XScaledPresent> XScaledPresent::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto server = std::make_unique<Server>();
  ::Display* display = info.info.x11.display;
  if (!HasRenderTransforms(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return nullptr;
  Visual* visual = attributes.visual;
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      !ThirtyTwoBitPixels(display, attributes.depth) || ImageByteOrder(display) != kHostByteOrder) {
    return nullptr;
  }
  XRenderPictFormat* format = XRenderFindVisualFormat(display, visual);
  if (format == nullptr) return nullptr;
  server->display = display;
  server->window = info.info.x11.window;
  server->visual = visual;
  server->depth = attributes.depth;
  server->red = Channel(visual->red_mask);
  server->green = Channel(visual->green_mask);
  server->blue = Channel(visual->blue_mask);
  const std::uint64_t depth_bits = (std::uint64_t{1} << attributes.depth) - 1;
  server->opaque = static_cast<std::uint32_t>(
      depth_bits &
      ~static_cast<std::uint64_t>(visual->red_mask | visual->green_mask | visual->blue_mask));
  if (!ShareImage(*server) && !PlainImage(*server)) return nullptr;
  if (server->image->bits_per_pixel != 32 || server->image->bytes_per_line < kScreenWidth * 4) {
    return nullptr;
  }
  ErrorTrap trap(display);
  // A pixmap in the shared image needs no put before each draw, and the
  // server makes no 1.2 MB of its own for it.
  server->shared_pixmap = server->shared && server->pixmaps_offered;
  server->pixmap =
      server->shared_pixmap
          ? XShmCreatePixmap(display, server->window, server->shm.shmaddr, &server->shm,
                             kScreenWidth, kScreenHeight, static_cast<unsigned>(server->depth))
          : XCreatePixmap(display, server->window, kScreenWidth, kScreenHeight,
                          static_cast<unsigned>(server->depth));
  XGCValues values{};
  values.graphics_exposures = False;
  server->gc = XCreateGC(display, server->pixmap, GCGraphicsExposures, &values);
  server->source = XRenderCreatePicture(display, server->pixmap, format, 0, nullptr);
  server->target = XRenderCreatePicture(display, server->window, format, 0, nullptr);
  XRenderSetPictureFilter(display, server->source, FilterNearest, nullptr, 0);
  if (trap.Failed()) {
    // Freed while errors are still noted: a part may not exist.
    server.reset();
    return nullptr;
  }
  return std::unique_ptr<XScaledPresent>(new XScaledPresent(std::move(server)));
}

XScaledPresent::XScaledPresent(std::unique_ptr<Server> server) : server_(std::move(server)) {}

XScaledPresent::~XScaledPresent() = default;

std::uint32_t XScaledPresent::FormatPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                          const void* format) {
  const auto& server = *static_cast<const Server*>(format);
  return server.red.Of(red) | server.green.Of(green) | server.blue.Of(blue) | server.opaque;
}

const void* XScaledPresent::PixelFormat() const {
  return server_.get();
}

std::uint8_t* XScaledPresent::Frame() {
  if (server_->read_in_flight) {
    XSync(server_->display, False);
    server_->read_in_flight = false;
  }
  return reinterpret_cast<std::uint8_t*>(server_->image->data);
}

int XScaledPresent::FramePitch() const {
  return server_->image->bytes_per_line;
}

void XScaledPresent::Put(int first_row, int last_row) {
  Server& server = *server_;
  const auto rows = static_cast<unsigned>(last_row - first_row + 1);
  if (server.shared_pixmap) return;
  if (server.shared) {
    XShmPutImage(server.display, server.pixmap, server.gc, server.image, 0, first_row, 0, first_row,
                 kScreenWidth, rows, False);
    server.read_in_flight = true;
  } else {
    XPutImage(server.display, server.pixmap, server.gc, server.image, 0, first_row, 0, first_row,
              kScreenWidth, rows);
  }
}

void XScaledPresent::Flush() {
  XFlush(server_->display);
}

void XScaledPresent::Draw(int first_row, int last_row, const WindowPlacement& placement) {
  Server& server = *server_;
  const int scale = placement.scale;
  if (server.transform_scale != scale) {
    // Window coordinates to the pixmap's: a division by the factor. The
    // nearest filter then takes, for each window pixel's centre, the
    // source pixel it falls in, so each is a whole block of one pixel.
    // A factor that is no power of two is rounded to 1/65536; across the
    // window's width that moves a centre by less than 0.005 x the factor,
    // inside its block (half a pixel over the factor) up to a factor of 10,
    // more than the tallest display holds (4320 / 480 = 9).
    const XFixed step = (XDoubleToFixed(1) + scale / 2) / scale;
    XTransform transform{{{step, 0, 0}, {0, step, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(server.display, server.source, &transform);
    server.transform_scale = scale;
  }
  // A pixmap in the shared image is read there by the composite.
  if (server.shared_pixmap) server.read_in_flight = true;
  XRenderComposite(server.display, PictOpSrc, server.source, None, server.target, 0,
                   first_row * scale, 0, 0, placement.offset_x,
                   placement.offset_y + first_row * scale,
                   static_cast<unsigned>(kScreenWidth * scale),
                   static_cast<unsigned>((last_row - first_row + 1) * scale));
}

void XScaledPresent::FillBorders(const WindowPlacement& placement) {
  const int width = kScreenWidth * placement.scale;
  const int height = kScreenHeight * placement.scale;
  const int right = placement.offset_x + width;
  const int bottom = placement.offset_y + height;
  XRectangle borders[4];
  int count = 0;
  const auto add = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) {
      borders[count++] = XRectangle{static_cast<short>(x), static_cast<short>(y),
                                    static_cast<unsigned short>(w), static_cast<unsigned short>(h)};
    }
  };
  add(0, 0, placement.window_width, placement.offset_y);
  add(0, bottom, placement.window_width, placement.window_height - bottom);
  add(0, placement.offset_y, placement.offset_x, height);
  add(right, placement.offset_y, placement.window_width - right, height);
  if (count == 0) return;
  const XRenderColor black{0, 0, 0, 0xFFFF};
  XRenderFillRectangles(server_->display, PictOpSrc, server_->target, &black, borders, count);
}

}  // namespace platform
