#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform {

// How the desktop's input method (dead keys, the Compose key, an input
// method server) reaches the window. SDL opens it when its video starts,
// and the local input method reads the whole Compose table there: two
// thirds of the work before the first window. So SDL's video starts with
// an input method name no server has, SDL finds none and reads each key's
// plain text itself, and the machine opens the input method the desktop
// names on the window once its first frame is on screen, before it reads
// the next key. Composed letters come from that input method.
struct InputMethodChoice {
  // XMODIFIERS while SDL's video starts.
  std::string modifiers_while_starting;
  // SDL_IM_MODULE while SDL's video starts, when it must be set so that
  // SDL still picks the desktop's IME bus (Fcitx) without XMODIFIERS.
  std::optional<std::string> im_module_while_starting;
  // The locale modifiers the window's input method is opened with, as SDL
  // would have opened its own: the environment's, or the local input
  // method when IBus or Fcitx take the keys over their own bus.
  std::string modifiers_later;
  // IBus or Fcitx may take a key and send its text over the bus; a key
  // without plain text is then theirs, not the input method's.
  bool text_through_bus = false;
};

// The choice for the environment's XMODIFIERS and SDL_IM_MODULE (null when
// unset).
InputMethodChoice ChooseInputMethod(const char* xmodifiers, const char* im_module);

// Held while SDL's video starts: SDL finds no input method of its own. The
// environment is as it was once this ends.
class InputMethodDeferral {
 public:
  InputMethodDeferral();
  ~InputMethodDeferral();
  InputMethodDeferral(const InputMethodDeferral&) = delete;
  InputMethodDeferral& operator=(const InputMethodDeferral&) = delete;

 private:
  std::optional<std::string> xmodifiers_;
  std::optional<std::string> im_module_;
  bool im_module_set_ = false;
};

// Opens the desktop's input method on the window, once; later calls cost a
// lookup. Nothing happens on a window that is not on X11.
void OpenInputMethod(SDL_Window* window);
// Closes it; called before the window is destroyed.
void CloseInputMethod(SDL_Window* window);

}  // namespace platform
