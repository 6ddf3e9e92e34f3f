// Run under a working X display by tests/e2e/video_fallback_test.sh.
#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros would replace.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "platform/sdl/input_method.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/vga.h"

namespace platform {
namespace {

// SDL wakes its wait with an event sent to the window over its second
// connection, which the server may take after the window's destruction
// from the first; Xlib's default handler would then end the program with
// exit code 1 as it leaves. Here the late event is sent for certain, over
// a second connection, once the screen has closed its window (input method
// open, a key typed).
TEST(DestroyedWindowErrors, AnEventReachingTheClosedWindowLateEndsNothing) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a working X display";
  unsetenv("SDL_VIDEODRIVER");
  {
    const DestroyedWindowErrors errors;
    Vga vga;
    SdlScreen screen(vga);
    ASSERT_TRUE(screen.PointerPresent()) << screen.OpenFailure().value_or("");
    ASSERT_TRUE(screen.OpenWindow()) << SDL_GetError();
    SDL_Window* window = SDL_GetWindowFromID(screen.WindowId());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const Window x_window = info.info.x11.window;
    screen.Present(SdlScreen::PresentTiming::Now);
    OpenInputMethod(window);
    ::Display* late = XOpenDisplay(nullptr);
    ASSERT_NE(late, nullptr);
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.window = x_window;
    key.xkey.keycode = XKeysymToKeycode(late, XK_s);
    XSendEvent(late, x_window, False, KeyPressMask, &key);
    XSync(late, False);
    SDL_PumpEvents();
    screen.CloseWindow();

    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = x_window;
    wake.xclient.format = 8;
    XSendEvent(late, x_window, False, NoEventMask, &wake);
    XSync(late, False);
    XCloseDisplay(late);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace platform
