#include "platform/sdl/input_method.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// No input method server registers this name, so SDL's XOpenIM finds none
// at once instead of reading the Compose table.
constexpr const char* kNoInputMethod = "@im=pintaveloz-later";
constexpr const char* kWindowDataName = "pintaveloz.input_method";

bool Names(const char* xmodifiers, const char* name) {
  return xmodifiers != nullptr && std::strstr(xmodifiers, name) != nullptr;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// The desktop's input method on one X window. Keys reach it through SDL's
// own filtering of X events (the input method's filter is the only one on
// the window); what it composes comes back as a key event of key code 0,
// which SDL passes on as a system event and this turns into text input.
class WindowInputMethod {
 public:
  explicit WindowInputMethod(SDL_Window* window);
  ~WindowInputMethod();
  WindowInputMethod(const WindowInputMethod&) = delete;
  WindowInputMethod& operator=(const WindowInputMethod&) = delete;

 private:
  static int SDLCALL Watch(void* self, SDL_Event* event);
  void OnEvent(const SDL_Event& event);
  void TypeText(XKeyEvent key);
  bool Open(const InputMethodChoice& choice);

  Uint32 window_id_ = 0;
  ::Display* display_ = nullptr;
  ::Window x_window_ = 0;
  XIM im_ = nullptr;
  XIC ic_ = nullptr;
  bool text_through_bus_ = false;
  bool watching_ = false;
  Uint8 previous_system_events_ = SDL_DISABLE;
};

WindowInputMethod::WindowInputMethod(SDL_Window* window) : window_id_(SDL_GetWindowID(window)) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  x_window_ = info.info.x11.window;
  const InputMethodChoice choice =
      ChooseInputMethod(std::getenv("XMODIFIERS"), std::getenv("SDL_IM_MODULE"));
  text_through_bus_ = choice.text_through_bus;
  if (!Open(choice)) return;
  // A watch, not SDL's event filter: setting that discards the events
  // already queued.
  SDL_AddEventWatch(&WindowInputMethod::Watch, this);
  previous_system_events_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  watching_ = true;
}

// Opened as SDL opens its own: in the user's locale, with the modifiers
// that choose the input method.
bool WindowInputMethod::Open(const InputMethodChoice& choice) {
  const char* locale_now = std::setlocale(LC_ALL, nullptr);
  const std::string kept_locale = locale_now ? locale_now : "C";
  const char* modifiers_now = XSetLocaleModifiers(nullptr);
  const std::string kept_modifiers = modifiers_now ? modifiers_now : "";
  std::setlocale(LC_ALL, "");
  XSetLocaleModifiers(choice.modifiers_later.c_str());
  im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  std::setlocale(LC_ALL, kept_locale.c_str());
  XSetLocaleModifiers(kept_modifiers.c_str());
  if (im_ == nullptr) return false;
  ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                  x_window_, XNFocusWindow, x_window_, nullptr);
  if (ic_ == nullptr) {
    XCloseIM(im_);
    im_ = nullptr;
    return false;
  }
  // The window is the only one the program types into, so its input
  // method keeps the focus.
  XSetICFocus(ic_);
  return true;
}

WindowInputMethod::~WindowInputMethod() {
  if (watching_) {
    SDL_EventState(SDL_SYSWMEVENT, previous_system_events_);
    SDL_DelEventWatch(&WindowInputMethod::Watch, this);
  }
  if (ic_) XDestroyIC(ic_);
  if (im_) XCloseIM(im_);
  // Whatever the input method asked of the window is done before it goes.
  if (display_) XSync(display_, False);
}

int SDLCALL WindowInputMethod::Watch(void* self, SDL_Event* event) {
  static_cast<WindowInputMethod*>(self)->OnEvent(*event);
  return 0;
}

// The text is queued at once, so it keeps its place among the keys.
void WindowInputMethod::OnEvent(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  if (x.type == KeyPress && x.xkey.window == x_window_) TypeText(x.xkey);
}

// SDL without an input method of its own types a key's plain (Latin-1)
// text itself; the text of a key without one (a composed letter, a letter
// beyond Latin-1) is the input method's.
void WindowInputMethod::TypeText(XKeyEvent key) {
  if (SDL_GetEventState(SDL_TEXTINPUT) != SDL_ENABLE) return;
  char plain[32];
  if (XLookupString(&key, plain, sizeof(plain), nullptr, nullptr) > 0) return;
  if (key.keycode != 0 && text_through_bus_) return;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = window_id_;
  KeySym keysym = NoSymbol;
  Status status = 0;
  const int length = Xutf8LookupString(
      ic_, &key, text.text.text, static_cast<int>(sizeof(text.text.text)) - 1, &keysym, &status);
  if ((status != XLookupChars && status != XLookupBoth) || length <= 0) return;
  text.text.text[length] = '\0';
  // Control characters are keys, not text, as SDL has it.
  const auto first = static_cast<unsigned char>(text.text.text[0]);
  if (first < ' ' || first == 127) return;
  SDL_PushEvent(&text);
}

}  // namespace

InputMethodChoice ChooseInputMethod(const char* xmodifiers, const char* im_module) {
  InputMethodChoice choice;
  choice.modifiers_while_starting = kNoInputMethod;
  // SDL sends keys to IBus or Fcitx over their bus when XMODIFIERS names
  // them, and then opens the local input method for the Compose key; it
  // picks Fcitx by XMODIFIERS unless SDL_IM_MODULE says otherwise.
  const bool fcitx = Names(xmodifiers, "@im=fcitx");
  choice.text_through_bus = fcitx || Names(xmodifiers, "@im=ibus");
  if (fcitx && im_module == nullptr) choice.im_module_while_starting = "fcitx";
  choice.modifiers_later = choice.text_through_bus ? "@im=none" : "";
  return choice;
}

InputMethodDeferral::InputMethodDeferral()
    : xmodifiers_(Variable("XMODIFIERS")), im_module_(Variable("SDL_IM_MODULE")) {
  const InputMethodChoice choice =
      ChooseInputMethod(std::getenv("XMODIFIERS"), std::getenv("SDL_IM_MODULE"));
  setenv("XMODIFIERS", choice.modifiers_while_starting.c_str(), 1);
  if (choice.im_module_while_starting) {
    setenv("SDL_IM_MODULE", choice.im_module_while_starting->c_str(), 1);
    im_module_set_ = true;
  }
}

InputMethodDeferral::~InputMethodDeferral() {
  Restore("XMODIFIERS", xmodifiers_);
  if (im_module_set_) Restore("SDL_IM_MODULE", im_module_);
}

void OpenInputMethod(SDL_Window* window) {
  if (window == nullptr || SDL_GetWindowData(window, kWindowDataName) != nullptr) return;
  // The window keeps it, opened or not, so that it is tried once.
  SDL_SetWindowData(window, kWindowDataName, new WindowInputMethod(window));
}

void CloseInputMethod(SDL_Window* window) {
  if (window == nullptr) return;
  const std::unique_ptr<WindowInputMethod> method(
      static_cast<WindowInputMethod*>(SDL_SetWindowData(window, kWindowDataName, nullptr)));
}

}  // namespace platform
