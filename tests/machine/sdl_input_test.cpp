#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/termination.h"
#include "platform/vga.h"

namespace platform {
namespace {

// Runs on SDL's dummy video driver: a real window surface without a desktop.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.PointerPresent()) << SDL_GetError();
    ASSERT_TRUE(screen.OpenWindow()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = screen.WindowId();
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  // Reads the buttons until they differ from 0, as the program's waits do.
  int FirstPress() {
    for (int i = 0; i < 100000; ++i) {
      if (const int b = mouse.Buttons()) return b;
    }
    return 0;
  }

  Vga vga;
  SdlScreen screen{vga};
  SdlInput input{screen, vga};
  SdlMouse mouse{screen, input};
};

// A touchpad tap: press and release arrive together, before any poll.
TEST_F(SdlInputTest, APressReleasedAtOnceIsStillSeen) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50);
  EXPECT_EQ(FirstPress(), kLeftButton);
  EXPECT_EQ(mouse.Buttons(), 0);
}

TEST_F(SdlInputTest, ButtonBitsCombine) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10);
  EXPECT_EQ(FirstPress(), kLeftButton);
  EXPECT_EQ(mouse.Buttons(), kLeftButton | kRightButton);
  EXPECT_EQ(mouse.Buttons(), kRightButton);
  EXPECT_EQ(mouse.Buttons(), 0);
  EXPECT_EQ(mouse.Buttons(), kMiddleButton);
}

// A click is reported where it was made, even if the pointer moved on.
TEST_F(SdlInputTest, PositionStaysAtAnUnseenClick) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = screen.WindowId();
  motion.motion.x = 300;
  motion.motion.y = 200;
  SDL_PushEvent(&motion);
  PointerPosition p{};
  for (int i = 0; i < 100000 && p == PointerPosition{}; ++i) p = mouse.Position();
  EXPECT_EQ(p, (PointerPosition{30, 40}));
  EXPECT_EQ(FirstPress(), kLeftButton);
  EXPECT_EQ(mouse.Position(), (PointerPosition{300, 200}));
}

TEST_F(SdlInputTest, PositionsOutsideTheScreenAreClamped) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = screen.WindowId();
  motion.motion.x = -20;
  motion.motion.y = 5000;
  SDL_PushEvent(&motion);
  PointerPosition p{};
  for (int i = 0; i < 100000 && p != PointerPosition{0, kScreenHeight - 1}; ++i)
    p = mouse.Position();
  EXPECT_EQ(p, (PointerPosition{0, kScreenHeight - 1}));
}

// The screen keeps 640 x 480 pixels at the largest whole scale that fits,
// centred; pointer positions are taken back through the same scale.
TEST_F(SdlInputTest, ResizedWindowScalesInWholeStepsAndCentres) {
  struct Case {
    int width, height;
    int window_x, window_y;
    PointerPosition expected;
  };
  const Case cases[] = {
      {1920, 1080, 320 + 2 * 100, 60 + 2 * 50, {100, 50}},  // scale 2, bands left and right
      {1920, 1440, 3 * 639 + 2, 3 * 479, {639, 479}},       // scale 3
      {700, 500, 30 + 10, 10 + 20, {10, 20}},               // scale 1
      {1920, 1080, 10, 10, {0, 0}},                         // in the margin: clamped
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(SDL_GetWindowFromID(screen.WindowId()), c.width, c.height);
    SDL_Event size{};
    size.type = SDL_WINDOWEVENT;
    size.window.windowID = screen.WindowId();
    size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&size);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = screen.WindowId();
    motion.motion.x = c.window_x;
    motion.motion.y = c.window_y;
    SDL_PushEvent(&motion);
    PointerPosition p{-1, -1};
    for (int i = 0; i < 100000 && p != c.expected; ++i) p = mouse.Position();
    EXPECT_EQ(p, c.expected) << c.width << "x" << c.height;
  }
}

// A program that draws between rare polls still sees its drawing on the
// window within a frame.
TEST_F(SdlInputTest, DrawingBetweenRarePollsIsPresented) {
  const std::uint8_t dots[2] = {0x81, 0x18};
  vga.WriteBlock(0, &dots[0], 1);
  mouse.Buttons();
  SDL_Delay(20);
  vga.WriteBlock(5 * kBytesPerRow, &dots[1], 1);
  mouse.Buttons();
  EXPECT_FALSE(vga.AnyRowChanged()) << "the drawn row was presented";
}

// Alt+Enter and F11 switch to full screen and back; they type nothing (an
// F11 reaching the queue would type a letter into the text tool).
TEST_F(SdlInputTest, AltEnterAndF11ToggleFullScreen) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
  };
  for (const Case c : {Case{SDLK_RETURN, KMOD_LALT}, Case{SDLK_F11, KMOD_NONE}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    SdlKeyboard keyboard(input);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = screen.WindowId();
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = c.sym;
    key.key.keysym.mod = c.mod;
    for (const bool expected : {true, false}) {
      SDL_PushEvent(&key);
      for (int i = 0; i < 100000 && screen.FullScreen() != expected; ++i) mouse.Buttons();
      EXPECT_EQ(screen.FullScreen(), expected);
    }
    EXPECT_FALSE(keyboard.KeyWaiting());
  }
}

// A file dropped on the window waits for the program as its host path,
// once; a second drop before the program looked replaces the first.
TEST_F(SdlInputTest, ADroppedFileWaitsForTheProgram) {
  for (const char* path : {"/tmp/primero.pcx", "/tmp/casa \xC3\xB1.pcx"}) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = screen.WindowId();
    drop.drop.file = SDL_strdup(path);
    SDL_PushEvent(&drop);
  }
  std::optional<std::string> taken;
  for (int i = 0; i < 100000 && !taken; ++i) {
    mouse.Buttons();
    taken = screen.TakeDroppedFile();
  }
  EXPECT_EQ(taken, "/tmp/casa \xC3\xB1.pcx");
  EXPECT_EQ(screen.TakeDroppedFile(), std::nullopt);
}

TEST_F(SdlInputTest, CloseButtonRaisesARequest) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  for (int i = 0; i < 100000 && !screen.CloseRequested(); ++i) mouse.Buttons();
  EXPECT_TRUE(screen.CloseRequested());
}

// A loop that redraws the same pixels on every pass (a readout label with
// the same text, a button held still) has nothing new to show: the machine
// waits for the user instead of spinning. A loop that draws something new
// on every pass is never made to wait.
class PollDisciplineTest : public SdlInputTest {
 protected:
  // One pass of a program that reads the clock (so that a wait lasts a
  // millisecond), draws a byte and reads the buttons.
  void Pass(SdlInput& input, SdlMouse& mouse, std::uint8_t byte) {
    SdlTimer timer(input);
    timer.Milliseconds();
    vga.WriteBlock(100 * kBytesPerRow, &byte, 1);
    mouse.Buttons();
  }
  static constexpr PollTuning kTuning{.polls_per_pump = 1024, .idle_polls_before_wait = 4};
};

TEST_F(PollDisciplineTest, RedrawingTheSamePixelsWaits) {
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  for (int pass = 0; pass < 20; ++pass) Pass(quick, quick_mouse, 0x3C);
  EXPECT_GE(quick.WaitsTaken(), 10u);
}

TEST_F(PollDisciplineTest, DrawingSomethingNewNeverWaits) {
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  for (int pass = 0; pass < 20; ++pass) Pass(quick, quick_mouse, static_cast<std::uint8_t>(pass));
  EXPECT_EQ(quick.WaitsTaken(), 0u);
}

TEST_F(PollDisciplineTest, PollsThatFindNothingWait) {
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  SdlTimer timer(quick);
  for (int poll = 0; poll < 20; ++poll) {
    timer.Milliseconds();
    quick_mouse.Position();
  }
  EXPECT_GE(quick.WaitsTaken(), 10u);
}

// A program that times something (a brush held still, a held arrow) polls
// several times between two readings of the clock: every one of those waits
// ends at the clock's next tick, not only the first, or a 10 ms pace becomes
// the idle wait's. A program that stopped reading the clock, or never read
// it, waits idle.
TEST_F(PollDisciplineTest, WaitsAreShortOnlyWhileTheClockIsRead) {
  struct Case {
    const char* name;
    bool reads_clock;
    Uint32 pause_after_reading_ms;
    int wait_limit_ms;
  };
  const Case cases[] = {
      {"clock just read", true, 0, 1},
      {"clock read before the spell ended", true, 400, 250},
      {"clock never read", false, 0, 250},
  };
  for (const Case& c : cases) {
    PollTuning tuning = kTuning;
    // Long enough that a loaded machine still polls within the spell.
    tuning.timed_spell_ms = 300;
    SdlInput quick{screen, vga, tuning};
    SdlMouse quick_mouse{screen, quick};
    SdlTimer timer(quick);
    if (c.reads_clock) timer.Milliseconds();
    SDL_Delay(c.pause_after_reading_ms);
    // The idle case waits a full idle wait per poll: a few are enough.
    const int polls = c.wait_limit_ms == 1 ? 12 : 6;
    for (int poll = 0; poll < polls; ++poll) {
      const std::uint64_t waits = quick.WaitsTaken();
      quick_mouse.Position();
      if (quick.WaitsTaken() != waits) {
        EXPECT_EQ(quick.LastWaitLimitMs(), c.wait_limit_ms) << c.name;
      }
    }
    EXPECT_GE(quick.WaitsTaken(), 2u) << c.name;
  }
}

// A program that says when it must run again (the next stamp of a brush
// held still, the next step of a held arrow) sleeps until then, not a
// millisecond at a time; once the moment has passed its clock paces it.
TEST_F(PollDisciplineTest, AWakeTimeEndsTheWaitThenAndNoSooner) {
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  SdlTimer timer(quick);
  timer.RunAgainAt(timer.Milliseconds() + 40);
  // The idle run before the first wait is a few polls.
  for (int poll = 0; poll < 12 && quick.WaitsTaken() == 0; ++poll) quick_mouse.Position();
  ASSERT_GE(quick.WaitsTaken(), 1u);
  EXPECT_GE(quick.LastWaitLimitMs(), 30);
  EXPECT_LE(quick.LastWaitLimitMs(), 40);
  SDL_Delay(45);
  timer.Milliseconds();
  const std::uint64_t waits = quick.WaitsTaken();
  for (int poll = 0; poll < 12 && quick.WaitsTaken() == waits; ++poll) quick_mouse.Position();
  EXPECT_EQ(quick.LastWaitLimitMs(), 1) << "the moment passed: the clock paces the waits again";
}

// A brush held still stamps when its moment comes and asks for the next
// one: that moment, not a millisecond's wait, ends the next wait (a moment
// already reached must not hide the new one).
TEST_F(PollDisciplineTest, TheNextWakeTimeAskedForAtTheLastOneIsKept) {
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  SdlTimer timer(quick);
  const std::uint64_t first = timer.Milliseconds() + 20;
  timer.RunAgainAt(first);
  for (int poll = 0; poll < 12 && quick.WaitsTaken() == 0; ++poll) quick_mouse.Position();
  ASSERT_GE(quick.WaitsTaken(), 1u);
  while (timer.Milliseconds() < first) SDL_Delay(1);
  // Far enough ahead that a loaded machine still polls long before it.
  timer.RunAgainAt(timer.Milliseconds() + 200);
  const std::uint64_t waits = quick.WaitsTaken();
  for (int poll = 0; poll < 12 && quick.WaitsTaken() == waits; ++poll) quick_mouse.Position();
  ASSERT_GT(quick.WaitsTaken(), waits);
  EXPECT_GE(quick.LastWaitLimitMs(), 100) << "the new moment, not the clock's 1 ms pace";
  EXPECT_LE(quick.LastWaitLimitMs(), 200);
}

// A brush that stamped at a new place asks for its next stamp from then:
// that moment replaces the one it asked for before, which would wake the
// program for nothing. Moments asked for after one reading of the clock
// keep the earliest.
TEST_F(PollDisciplineTest, AMomentAskedForAfterALaterReadingReplacesTheOneBefore) {
  struct Case {
    const char* name;
    bool clock_read_between;
    std::uint64_t first_ms, second_ms;
    int least_limit_ms, most_limit_ms;
  };
  // Far enough apart that a loaded machine still polls long before either.
  const Case cases[] = {
      {"read between", true, 30, 200, 100, 200},
      {"one reading, the later second", false, 30, 200, 1, 30},
      {"one reading, the earlier second", false, 200, 30, 1, 30},
  };
  for (const Case& c : cases) {
    SdlInput quick{screen, vga, kTuning};
    SdlMouse quick_mouse{screen, quick};
    SdlTimer timer(quick);
    const std::uint64_t now = timer.Milliseconds();
    timer.RunAgainAt(now + c.first_ms);
    if (c.clock_read_between) timer.Milliseconds();
    timer.RunAgainAt(now + c.second_ms);
    for (int poll = 0; poll < 12 && quick.WaitsTaken() == 0; ++poll) quick_mouse.Position();
    ASSERT_GE(quick.WaitsTaken(), 1u) << c.name;
    EXPECT_GE(quick.LastWaitLimitMs(), c.least_limit_ms) << c.name;
    EXPECT_LE(quick.LastWaitLimitMs(), c.most_limit_ms) << c.name;
  }
}

// Rows drawn again with the bytes the window shows (a brush held still
// stamping the same colour) are not sent to the window again; new bytes
// are, and so is the whole window once it must be drawn whole (here after a
// new size), whatever was drawn. A mark put in the window's surface shows
// whether the row was presented.
TEST_F(PollDisciplineTest, OnlyWhatTheWindowDoesNotShowIsPresented) {
  struct Case {
    const char* name;
    std::uint8_t byte;
    bool resized;
    bool presented;
  };
  const Case cases[] = {
      {"a new byte", 0x3C, false, true},
      {"the same byte again", 0x3C, false, false},
      {"the same byte in a resized window", 0x3C, true, true},
      {"another byte", 0xC3, false, true},
  };
  SdlInput quick{screen, vga, kTuning};
  SdlMouse quick_mouse{screen, quick};
  SDL_Window* window = SDL_GetWindowFromID(screen.WindowId());
  for (const Case& c : cases) {
    if (c.resized) {
      // Told of a new size (the same, so that the surface stays), the
      // machine must draw the window whole.
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window, &width, &height);
      SDL_Event size{};
      size.type = SDL_WINDOWEVENT;
      size.window.windowID = screen.WindowId();
      size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      size.window.data1 = width;
      size.window.data2 = height;
      SDL_PushEvent(&size);
      const std::uint64_t waits = quick.WaitsTaken();
      for (int poll = 0; poll < 12 && quick.WaitsTaken() == waits; ++poll) quick_mouse.Position();
    }
    // The row's first pixel in the window, marked with no colour of the
    // palette.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    const SDL_Point at = screen.ToWindow(0, 100);
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            at.y * surface->pitch) +
                  at.x;
    constexpr Uint32 kMark = 0x00123456;
    *pixel = kMark;
    vga.WriteBlock(100 * kBytesPerRow, &c.byte, 1);
    const std::uint64_t waits = quick.WaitsTaken();
    for (int poll = 0; poll < 12 && quick.WaitsTaken() == waits; ++poll) quick_mouse.Position();
    ASSERT_GT(quick.WaitsTaken(), waits) << c.name;
    EXPECT_EQ(*pixel != kMark, c.presented) << c.name;
    EXPECT_FALSE(screen.HasUnpresentedChanges()) << c.name;
  }
}

// SIGTERM, SIGHUP and SIGINT end the program through its next poll, once:
// while the program unwinds, its waits end at once (no button down, Esc for
// a key) instead of raising it again.
TEST_F(SdlInputTest, AnEndingSignalIsRaisedByThePollOnce) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    TerminationSignals signals;
    SdlInput ending{screen, vga};
    SdlMouse ending_mouse{screen, ending};
    SdlKeyboard ending_keyboard{ending};
    EXPECT_EQ(ending_mouse.Buttons(), 0);
    std::raise(signal);
    EXPECT_THROW(ending_mouse.Buttons(), TerminationRequested) << signal;
    EXPECT_EQ(ending_mouse.Buttons(), 0) << signal;
    EXPECT_EQ(ending_keyboard.ReadKey(), kKeyEscape) << signal;
    TerminationSignals::Forget();
  }
}

// Without a desktop SDL falls back to a driver that shows nothing; that is
// no mouse, unless the user asked for the driver. A display that is named
// but does not open is said to be so, with SDL's reason, and is no missing
// mouse. The hint stands in for SDL's own choice.
TEST(SdlVideoDriver, OnlyADriverAskedForMayShowNothing) {
  struct Case {
    const char* asked;    // SDL_VIDEODRIVER, or nothing
    const char* chosen;   // the driver SDL's own choice comes out with
    const char* display;  // DISPLAY, or nothing
    bool pointer_present;
    const char* failure;  // the start of what the user is told, or nothing
  };
  // No X server listens on so high a display number.
  const Case cases[] = {
      {nullptr, "offscreen", nullptr, false, nullptr},
      {nullptr, "dummy", nullptr, false, nullptr},
      {"offscreen", "offscreen", nullptr, true, nullptr},
      {"dummy", "dummy", nullptr, true, nullptr},
      {"dummy", "dummy", ":65000", true, nullptr},
      {nullptr, "offscreen", ":65000", false, "No se puede abrir la pantalla :65000: "},
  };
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    const auto set = [](const char* name, const char* value) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    };
    set("SDL_VIDEODRIVER", c.asked);
    set("DISPLAY", c.display);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, c.chosen);
    {
      Vga vga;
      SdlScreen screen(vga);
      const std::string name = std::string(c.asked ? c.asked : "(not set)") + " / " + c.chosen +
                               " / " + (c.display ? c.display : "(no display)");
      EXPECT_EQ(screen.PointerPresent(), c.pointer_present) << name;
      const std::optional<std::string> failure = screen.OpenFailure();
      if (c.failure) {
        ASSERT_TRUE(failure.has_value()) << name;
        EXPECT_EQ(failure->rfind(c.failure, 0), 0u) << *failure;
        EXPECT_GT(failure->size(), std::string(c.failure).size()) << "no reason: " << *failure;
      } else {
        EXPECT_FALSE(failure.has_value()) << name << ": " << *failure;
      }
    }
    SDL_Quit();
  }
}

}  // namespace
}  // namespace platform
