/*
 * Checks how SDL keyboard input turns into the bytes a DOS console read would give. The work is
 * split in two: KeyDownBytes serves control and editing keys, and TextInputBytes converts typed
 * text from UTF-8 to CP437. SDL reports a printable key both ways, so the key-down side must give
 * an empty string for it or the letter would arrive twice.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

SDL_KeyboardEvent Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.keysym.sym = sym;
  event.keysym.mod = mod;
  return event;
}

TEST(KeyTranslation, KeysGiveTheConsoleBytes) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::string bytes;
  };
  // Extended keys are a zero byte followed by a scan code. Their strings need the explicit length
  // 2, because a plain literal would stop at the zero and compare as empty, just like a key that
  // types nothing.
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_BACKSPACE, KMOD_LCTRL, "\x7F"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1B"},
      {SDLK_UP, KMOD_NONE, std::string("\0\x48", 2)},
      {SDLK_LEFT, KMOD_NONE, std::string("\0\x4B", 2)},
      {SDLK_RIGHT, KMOD_NONE, std::string("\0\x4D", 2)},
      {SDLK_DOWN, KMOD_NONE, std::string("\0\x50", 2)},
      {SDLK_HOME, KMOD_NONE, std::string("\0\x47", 2)},
      {SDLK_END, KMOD_NONE, std::string("\0\x4F", 2)},
      {SDLK_PAGEUP, KMOD_NONE, std::string("\0\x49", 2)},
      {SDLK_PAGEDOWN, KMOD_NONE, std::string("\0\x51", 2)},
      {SDLK_INSERT, KMOD_NONE, std::string("\0\x52", 2)},
      {SDLK_DELETE, KMOD_NONE, std::string("\0\x53", 2)},
      {SDLK_F1, KMOD_NONE, std::string("\0\x3B", 2)},
      {SDLK_F10, KMOD_NONE, std::string("\0\x44", 2)},
      {SDLK_c, KMOD_LCTRL, "\x03"},
      // Printable keys come as text input; Alt+Enter is the full-screen switch.
      {SDLK_a, KMOD_NONE, ""},
      {SDLK_RETURN, KMOD_LALT, ""},
      {SDLK_LSHIFT, KMOD_NONE, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyDownBytes(Key(c.sym, c.mod)), c.bytes) << SDL_GetKeyName(c.sym);
  }
}

TEST(KeyTranslation, TextInputArrivesInCp437) {
  EXPECT_EQ(TextInputBytes("ñ"), "\xA4");
  EXPECT_EQ(TextInputBytes("á"), "\xA0");
  EXPECT_EQ(TextInputBytes("¿"), "\xA8");
  EXPECT_EQ(TextInputBytes("¡"), "\xAD");
  // The two UTF-8 bytes of the middle letter become the single byte 0xA4, so four bytes go in and
  // three come out.
  EXPECT_EQ(TextInputBytes("Año"), "A\xA4o");
  // A character outside CP437 drops only itself.
  EXPECT_EQ(TextInputBytes("a€b"), "ab");
}

}  // namespace
}  // namespace platform
