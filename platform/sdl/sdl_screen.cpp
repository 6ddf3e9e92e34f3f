#include "platform/sdl/sdl_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pointer_arrow.h"
#include "platform/sdl/input_method.h"

namespace platform {
namespace {

constexpr int kRefreshMs = 16;

Uint32 FormatPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, const void* format) {
  return SDL_MapRGB(static_cast<const SDL_PixelFormat*>(format), red, green, blue);
}

// SDL's video subsystem, started by its own choice or by a driver's name.
class SdlVideoDrivers final : public VideoDrivers {
 public:
  DriverStart StartChosen() override { return Start(); }
  DriverStart StartNamed(const std::string& name) override {
    // Named through SDL's own setting for this one try; the environment
    // names no driver when this is used.
    const char* before = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string kept = before ? before : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
    const DriverStart start = Start();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, before ? kept.c_str() : nullptr);
    return start;
  }
  void Stop() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

 private:
  static DriverStart Start() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return DriverStart{std::nullopt, SDL_GetError()};
    const char* driver = SDL_GetCurrentVideoDriver();
    return DriverStart{std::string(driver ? driver : ""), {}};
  }
};

VideoStart StartVideo() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A paint program has no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a session bus, D-Bus would try to launch one at start-up, which
  // costs a fork and a search of PATH; the program needs none.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // SDL opens no input method of its own; the window gets the desktop's
  // once its first frame is on screen.
  const InputMethodDeferral deferral;
  SdlVideoDrivers drivers;
  return StartVideo(drivers, VideoEnvironment::FromProcess());
}

// The size the window really has. SDL keeps the size it last asked for or
// was told, so a full-screen request that no window manager carries out
// leaves it believing the desktop size while the window keeps its own; the
// X server knows. SDL's window surface, where it is drawn into, can hold
// less, so the picture is then placed within both.
enum class SurfaceBound { Yes, No };
void ShownSize(SDL_Window* window, SurfaceBound bound, int& width, int& height) {
  SDL_GetWindowSize(window, &width, &height);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
      width = attributes.width;
      height = attributes.height;
    }
  }
  if (bound == SurfaceBound::No) return;
  if (const SDL_Surface* surface = SDL_GetWindowSurface(window)) {
    width = std::min(width, surface->w);
    height = std::min(height, surface->h);
  }
}

// The title's characters below `limit`, '-' for the others (the dash).
std::string PlainTitle(const std::string& utf8, char32_t limit) {
  std::string plain;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = NextUtf8CodePoint(utf8, at);
    if (!c) break;
    plain += *c < limit ? static_cast<char>(*c) : '-';
  }
  return plain;
}

// SDL hands X11 the title through the C library's locale, which stays "C"
// in a program that never sets one: a character outside it (the dash)
// leaves _NET_WM_NAME at the first title, and SDL keeps the buffer of the
// failed conversion. So on X11, SDL is given the title in ASCII, which
// every locale converts, and the window's properties are set here:
// _NET_WM_NAME, which task bars and window lists read, in UTF-8 whatever
// the locale, and WM_NAME, for window managers that know only it, in
// Latin-1. Elsewhere SDL is given the title as it is.
void ShowTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_SetWindowTitle(window, utf8.c_str());
    return;
  }
  SDL_SetWindowTitle(window, PlainTitle(utf8, 0x80).c_str());
  ::Display* display = info.info.x11.display;
  const ::Window x_window = info.info.x11.window;
  const std::string latin1 = PlainTitle(utf8, 0x100);
  const auto bytes = [](const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  XChangeProperty(display, x_window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes(utf8),
                  static_cast<int>(utf8.size()));
  XChangeProperty(display, x_window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes(latin1),
                  static_cast<int>(latin1.size()));
  XFlush(display);
}

struct WindowErrors {
  std::mutex mutex;
  XErrorHandler previous = nullptr;
  std::vector<unsigned long> destroyed;
};

WindowErrors& Errors() {
  static WindowErrors errors;
  return errors;
}

int ForgiveDestroyedWindow(::Display* display, XErrorEvent* error) {
  XErrorHandler previous = nullptr;
  {
    WindowErrors& errors = Errors();
    const std::lock_guard lock(errors.mutex);
    if (error->error_code == BadWindow &&
        std::find(errors.destroyed.begin(), errors.destroyed.end(), error->resourceid) !=
            errors.destroyed.end()) {
      return 0;
    }
    previous = errors.previous;
  }
  return previous ? previous(display, error) : 0;
}

// The X window of an SDL window, 0 elsewhere.
unsigned long XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace

DestroyedWindowErrors::DestroyedWindowErrors() {
  WindowErrors& errors = Errors();
  const std::lock_guard lock(errors.mutex);
  const XErrorHandler previous = XSetErrorHandler(&ForgiveDestroyedWindow);
  // Never its own previous handler, which would loop.
  if (previous != &ForgiveDestroyedWindow) errors.previous = previous;
}

DestroyedWindowErrors::~DestroyedWindowErrors() {
  WindowErrors& errors = Errors();
  const std::lock_guard lock(errors.mutex);
  // Put back only while this is the handler: a later one keeps its place,
  // and errors it passes on here still reach the one from before.
  const XErrorHandler current = XSetErrorHandler(errors.previous);
  if (current != &ForgiveDestroyedWindow) XSetErrorHandler(current);
}

void DestroyedWindowErrors::Note(unsigned long x_window) {
  if (x_window == 0) return;
  WindowErrors& errors = Errors();
  const std::lock_guard lock(errors.mutex);
  errors.destroyed.push_back(x_window);
}

SdlScreen::SdlScreen(Vga& vga) : vga_(vga) {}

SdlScreen::~SdlScreen() {
  CloseWindow();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlScreen::PointerPresent() {
  if (!video_start_) {
    video_start_ = StartVideo();
    video_started_ = video_start_->outcome == VideoOutcome::Shown;
  }
  return video_started_;
}

std::optional<std::string> SdlScreen::OpenFailure() {
  if (!video_start_ || video_start_->outcome != VideoOutcome::DisplayRefused) return std::nullopt;
  const std::string text =
      "No se puede abrir la pantalla " + video_start_->display + ": " + video_start_->reason;
  if (auto cp437 = Utf8ToCp437(text)) return cp437;
  // A reason with no code page 437 form keeps its plain letters.
  std::string plain;
  for (const char c : text) plain += (c & 0x80) ? '?' : c;
  return plain;
}

bool SdlScreen::CanShowVga() {
  if (!PointerPresent()) return false;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  return mode.w >= kScreenWidth && mode.h >= kScreenHeight;
}

bool SdlScreen::OpenWindow() {
  if (window_) return true;
  if (!PointerPresent()) return false;
  // Twice the size where the desktop leaves room for it and the window frame.
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kScreenWidth + 32 &&
      usable.h >= 2 * kScreenHeight + 64) {
    scale = 2;
  }
  window_ = SDL_CreateWindow(PlainTitle(title_, 0x80).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, kScreenWidth * scale, kScreenHeight * scale,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  window_id_ = SDL_GetWindowID(window_);
  ShowTitle(window_, title_);
  ApplyIcon();
  HidePointerAtOpen();
  x_present_ = XScaledPresent::Open(window_);
  // The first frame is presented by the first poll, with whatever the
  // program drew by then.
  if (!x_present_ && !SDL_GetWindowSurface(window_)) {
    CloseWindow();
    return false;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    // The window's Exposes are seen with their serials, the map's among
    // them.
    x_display_ = info.info.x11.display;
    x_window_ = info.info.x11.window;
    SDL_AddEventWatch(&SdlScreen::WatchExposures, this);
    previous_system_events_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  Relayout();
  return true;
}

void SdlScreen::CloseWindow() {
  if (cursor_) {
    SDL_FreeCursor(cursor_);
    cursor_ = nullptr;
    cursor_scale_ = 0;
  }
  if (hidden_cursor_) {
    SDL_FreeCursor(hidden_cursor_);
    hidden_cursor_ = nullptr;
  }
  if (window_) {
    CloseInputMethod(window_);
    x_present_.reset();
    if (x_display_) {
      SDL_EventState(SDL_SYSWMEVENT, previous_system_events_);
      SDL_DelEventWatch(&SdlScreen::WatchExposures, this);
      x_display_ = nullptr;
      x_window_ = 0;
    }
    // A window opened later may have another pixel format.
    palette_generation_ = ~std::uint64_t{0};
    frame_on_server_ = false;
    whole_present_request_.reset();
    latest_expose_serial_.reset();
    // SDL's last wake-up may still be on its way to the window.
    DestroyedWindowErrors::Note(XWindowOf(window_));
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    window_id_ = 0;
  }
}

void SdlScreen::SetTitle(std::string_view document_cp437, std::string_view program_cp437) {
  title_ = JoinedTitle(document_cp437, program_cp437);
  if (!window_) return;
  ShowTitle(window_, title_);
}

void SdlScreen::SetIcon(const WindowIcon& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.argb.size() != static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  icon_ = icon;
  ApplyIcon();
}

void SdlScreen::ApplyIcon() {
  if (!window_ || icon_.argb.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_.argb.data(), icon_.width, icon_.height, 32, icon_.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlScreen::Relayout() {
  int width = 0;
  int height = 0;
  ShownSize(window_, x_present_ ? SurfaceBound::No : SurfaceBound::Yes, width, height);
  window_width_ = width;
  window_height_ = height;
  scale_ = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  offset_x_ = std::max(0, (width - kScreenWidth * scale_) / 2);
  offset_y_ = std::max(0, (height - kScreenHeight * scale_) / 2);
  whole_window_stale_ = true;
  if (cursor_scale_ != scale_) RebuildCursor();
}

// SDL hides its pointer by showing an empty X cursor, which Xcursor first
// looks for among the cursor themes' pictures: with the arrow, 0.8 ms
// between the window and its first frame. A transparent colour cursor of
// the program's own is made without that search (0.45 ms with the arrow)
// and hides the pointer as well; SDL's pointer stays shown, and the arrow
// and this one take turns. Where no colour cursor can be made, SDL hides
// it.
void SdlScreen::HidePointerAtOpen() {
  pointer_visible_ = false;
  if (!hidden_cursor_) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (image) {
      SDL_FillRect(image, nullptr, 0);
      hidden_cursor_ = SDL_CreateColorCursor(image, 0, 0);
      SDL_FreeSurface(image);
    }
  }
  if (hidden_cursor_) {
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SetCursor(hidden_cursor_);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
}

void SdlScreen::RebuildCursor() {
  const int width = kPointerArrowWidth * scale_;
  const int height = kPointerArrowHeight * scale_;
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return;
  auto* pixels = static_cast<Uint32*>(image->pixels);
  const int pitch = image->pitch / 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[y * pitch + x] = PointerArrowPixel(kPointerArrow[y / scale_][x / scale_]);
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
  SDL_FreeSurface(image);
  if (!cursor) return;
  // A hidden pointer keeps its transparent cursor until it is shown.
  if (pointer_visible_ || !hidden_cursor_) SDL_SetCursor(cursor);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = cursor;
  cursor_scale_ = scale_;
}

void SdlScreen::ApplyPointerVisibility(bool visible) {
  if (visible == pointer_visible_ || !window_) return;
  pointer_visible_ = visible;
  if (!hidden_cursor_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    return;
  }
  SDL_Cursor* shown = visible ? cursor_ : hidden_cursor_;
  SDL_SetCursor(shown ? shown : SDL_GetDefaultCursor());
}

void SdlScreen::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Relayout();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (ExposureAfterWholePresent()) whole_window_stale_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      close_requested_ = true;
      break;
    default:
      break;
  }
}

void SdlScreen::ToggleFullScreen() {
  if (!window_) return;
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Relayout();
}

bool SdlScreen::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

SDL_Point SdlScreen::ToScreen(int window_x, int window_y) const {
  const int x = (window_x - offset_x_) / scale_;
  const int y = (window_y - offset_y_) / scale_;
  return SDL_Point{std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

SDL_Point SdlScreen::ToWindow(int x, int y) const {
  return SDL_Point{offset_x_ + x * scale_ + scale_ / 2, offset_y_ + y * scale_ + scale_ / 2};
}

void SdlScreen::Present(PresentTiming timing) {
  if (!window_ || !HasUnpresentedChanges()) return;
  const Uint64 now = SDL_GetTicks64();
  if (timing == PresentTiming::WhenDue && now - last_present_ms_ < kRefreshMs) return;
  const Extent extent = whole_window_stale_ ? Extent::WholeWindow : Extent::ChangedRows;
  if (extent == Extent::WholeWindow && x_display_) {
    whole_present_request_ = NextRequest(x_display_);
  }
  if (x_present_) {
    PresentThroughServer(extent);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    PresentIntoSurface(surface, extent);
  }
  vga_.ClearChangedRows();
  whole_window_stale_ = false;
  last_present_ms_ = now;
}

// Changed rows at scale 1 into the frame and on to the server, which
// draws them scaled. A whole present draws the whole window from the
// server's copy, so a window whose content was lost while the picture
// stayed the same costs the client nothing.
void SdlScreen::PresentThroughServer(Extent extent) {
  const bool whole = extent == Extent::WholeWindow;
  const WindowPlacement placement{scale_, offset_x_, offset_y_, window_width_, window_height_};
  if (palette_generation_ != vga_.PaletteGeneration()) {
    palette_ = MakeShownPalette(vga_, &XScaledPresent::FormatPixel, x_present_->PixelFormat());
    palette_generation_ = vga_.PaletteGeneration();
  }
  // Until the first present the server's copy holds nothing.
  const bool all_rows = !frame_on_server_;
  if (all_rows || vga_.AnyRowChanged()) {
    std::uint8_t* frame = x_present_->Frame();
    const int pitch = x_present_->FramePitch();
    vga_.ForEachRowSpan(all_rows ? Vga::Rows::kAll : Vga::Rows::kChanged, [&](int first, int last) {
      ScanOutRows(vga_, palette_, first, last, 1, frame, pitch);
      x_present_->Put(first, last);
      if (!whole) x_present_->Draw(first, last, placement);
    });
    frame_on_server_ = true;
  }
  if (whole) {
    x_present_->Draw(0, kScreenHeight - 1, placement);
    x_present_->FillBorders(placement);
  }
  x_present_->Flush();
}

void SdlScreen::PresentIntoSurface(SDL_Surface* surface, Extent extent) {
  const bool whole = extent == Extent::WholeWindow;
  if (palette_generation_ != vga_.PaletteGeneration()) {
    palette_ = MakeShownPalette(vga_, FormatPixel, surface->format);
    palette_generation_ = vga_.PaletteGeneration();
  }
  const bool direct = surface->format->BytesPerPixel == 4 &&
                      surface->w >= offset_x_ + kScreenWidth * scale_ &&
                      surface->h >= offset_y_ + kScreenHeight * scale_;
  if (!direct) {
    // Rare window formats: convert at scale 1 and let SDL scale and convert.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!frame) return;
    const ShownPalette palette = MakeShownPalette(vga_, FormatPixel, frame->format);
    ScanOutRows(vga_, palette, 0, kScreenHeight - 1, 1, static_cast<std::uint8_t*>(frame->pixels),
                frame->pitch);
    SDL_FillRect(surface, nullptr, 0);
    SDL_Rect target{offset_x_, offset_y_, kScreenWidth * scale_, kScreenHeight * scale_};
    SDL_BlitScaled(frame, nullptr, surface, &target);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  auto* origin =
      static_cast<std::uint8_t*>(surface->pixels) + offset_y_ * surface->pitch + offset_x_ * 4;
  std::vector<SDL_Rect> rects;
  vga_.ForEachRowSpan(whole ? Vga::Rows::kAll : Vga::Rows::kChanged, [&](int first, int last) {
    ScanOutRows(vga_, palette_, first, last, scale_, origin, surface->pitch);
    rects.push_back(SDL_Rect{offset_x_, offset_y_ + first * scale_, kScreenWidth * scale_,
                             (last + 1 - first) * scale_});
  });
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
}

int SDLCALL SdlScreen::WatchExposures(void* self, SDL_Event* event) {
  auto& screen = *static_cast<SdlScreen*>(self);
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event->syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = message.msg.x11.event;
  if (x.type != Expose || x.xexpose.window != screen.x_window_) return 0;
  const unsigned long serial = x.xexpose.serial;
  if (!screen.latest_expose_serial_ ||
      static_cast<long>(serial - *screen.latest_expose_serial_) > 0) {
    screen.latest_expose_serial_ = serial;
  }
  return 0;
}

// An Expose the server sent before it took the first request of the last
// whole present asks for nothing: that present drew the whole window over
// what was lost. One sent later, SDL's own (no Expose seen with it), or
// one before any whole present draws the window again.
bool SdlScreen::ExposureAfterWholePresent() {
  const std::optional<unsigned long> serial = latest_expose_serial_;
  latest_expose_serial_.reset();
  if (!serial || !whole_present_request_) return true;
  return static_cast<long>(*serial - *whole_present_request_) >= 0;
}

}  // namespace platform
