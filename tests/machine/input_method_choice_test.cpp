#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/input_method.h"

namespace platform {
namespace {

struct ChoiceCase {
  const char* xmodifiers;
  const char* im_module;
  std::optional<std::string> im_module_while_starting;
  std::string modifiers_later;
  bool text_through_bus;
};

// SDL's video always starts with a name no input method server has (else
// it reads the Compose table before the first frame); the window's input
// method is then opened as SDL would have opened its own: the bus's keys
// go to IBus or Fcitx with the local input method for the rest, Fcitx is
// still picked without XMODIFIERS, and a user's SDL_IM_MODULE is kept.
TEST(ChooseInputMethod, StartsWithNoServerAndOpensWhatSdlWould) {
  const ChoiceCase cases[] = {
      {nullptr, nullptr, std::nullopt, "", false},
      {"@im=ibus", nullptr, std::nullopt, "@im=none", true},
      {"@im=fcitx", nullptr, "fcitx", "@im=none", true},
      {"@im=fcitx", "ibus", std::nullopt, "@im=none", true},
      {"@im=uim", nullptr, std::nullopt, "", false},
  };
  for (const ChoiceCase& c : cases) {
    const std::string what = std::string(c.xmodifiers ? c.xmodifiers : "unset") + ", " +
                             (c.im_module ? c.im_module : "unset");
    const InputMethodChoice choice = ChooseInputMethod(c.xmodifiers, c.im_module);
    EXPECT_FALSE(choice.modifiers_while_starting.empty()) << what;
    EXPECT_EQ(choice.modifiers_while_starting.rfind("@im=", 0), 0U) << what;
    EXPECT_NE(choice.modifiers_while_starting, c.xmodifiers ? c.xmodifiers : "") << what;
    EXPECT_EQ(choice.im_module_while_starting, c.im_module_while_starting) << what;
    EXPECT_EQ(choice.modifiers_later, c.modifiers_later) << what;
    EXPECT_EQ(choice.text_through_bus, c.text_through_bus) << what;
  }
  // The same no-server name in every case.
  EXPECT_EQ(ChooseInputMethod(nullptr, nullptr).modifiers_while_starting,
            ChooseInputMethod("@im=fcitx", "fcitx").modifiers_while_starting);
}

}  // namespace
}  // namespace platform
