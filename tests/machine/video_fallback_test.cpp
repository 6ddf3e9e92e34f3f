// Run under a working X display by tests/e2e/video_fallback_test.sh, with
// no video driver named: SDL's own choice coming out blind, or failing, must
// still end with the X driver and a window on that display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_screen.h"
#include "platform/vga.h"

namespace platform {
namespace {

TEST(VideoFallback, ABlindOrFailedFirstChoiceEndsOnTheNamedDisplay) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a working X display";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  // The hint stands in for SDL's own choice: a driver that shows nothing,
  // or one that cannot start.
  for (const char* chosen : {"offscreen", "dummy", "no-such-driver"}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, chosen);
    {
      Vga vga;
      SdlScreen screen(vga);
      ASSERT_TRUE(screen.PointerPresent()) << chosen << ": " << screen.OpenFailure().value_or("");
      EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11") << chosen;
      // SDL's own choice is left as it was: only the one try named x11.
      EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), chosen);
      ASSERT_TRUE(screen.OpenWindow()) << chosen << ": " << SDL_GetError();
      // On the x11 driver the window is one of the X server's.
      EXPECT_NE(SDL_GetWindowFromID(screen.WindowId()), nullptr) << chosen;
      EXPECT_FALSE(screen.OpenFailure().has_value()) << chosen;
    }
    SDL_Quit();
  }
}

}  // namespace
}  // namespace platform
