#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros would replace.
#include <X11/Xlib.h>

#include <vector>

#include "platform/sdl/sdl_screen.h"

namespace platform {
namespace {

std::vector<XErrorEvent> passed_on;

int RecordError(::Display*, XErrorEvent* error) {
  passed_on.push_back(*error);
  return 0;
}

constexpr unsigned long kDestroyed = 0x200002;
constexpr unsigned long kOther = 0x200003;

// The handler in place.
XErrorHandler CurrentHandler() {
  const XErrorHandler current = XSetErrorHandler(nullptr);
  XSetErrorHandler(current);
  return current;
}

struct ErrorCase {
  const char* what;
  unsigned char error_code;
  unsigned long resource;
  bool passed_on;
};

// Only a BadWindow about a window the program destroyed is let go: errors
// about live windows, and other errors naming the same number, still end
// the program through the handler that was there before.
TEST(DestroyedWindowErrors, LetsGoOnlyBadWindowAboutADestroyedWindow) {
  const ErrorCase cases[] = {
      {"BadWindow, destroyed window", BadWindow, kDestroyed, false},
      {"BadWindow, another window", BadWindow, kOther, true},
      {"BadMatch, destroyed window", BadMatch, kDestroyed, true},
      {"BadAlloc", BadAlloc, 0, true},
  };
  XSetErrorHandler(&RecordError);
  XErrorHandler handler = nullptr;
  {
    const DestroyedWindowErrors errors;
    DestroyedWindowErrors::Note(kDestroyed);
    handler = CurrentHandler();
    ASSERT_NE(handler, &RecordError);
    for (const ErrorCase& c : cases) {
      passed_on.clear();
      XErrorEvent error{};
      error.type = 0;
      error.error_code = c.error_code;
      error.request_code = 25;  // X_SendEvent
      error.resourceid = c.resource;
      handler(nullptr, &error);
      EXPECT_EQ(passed_on.size(), c.passed_on ? 1U : 0U) << c.what;
    }
  }
  // The handler from before is back once the guard ends; SDL, which may
  // still hold this one as the handler it found, reaches it through it.
  EXPECT_EQ(CurrentHandler(), &RecordError);
  passed_on.clear();
  XErrorEvent late{};
  late.error_code = BadWindow;
  late.resourceid = kOther;
  handler(nullptr, &late);
  EXPECT_EQ(passed_on.size(), 1U);
  XSetErrorHandler(nullptr);
}

}  // namespace
}  // namespace platform
