// The message box answers from the keyboard as from its buttons: Enter and
// S are SI, N is NO where it is shown, Escape backs out as far as the box
// lets it; keys typed before the box showed answer nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/message_box.h"
#include "platform/scripted/script.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using dialogs::Answer;
using dialogs::MessageButtons;
using platform::Script;
using testing_support::Session;
using testing_support::panel::kRest;

// The box's answer to the script, or none when the script ran out first.
std::optional<Answer> Answered(Session& s, MessageButtons buttons, const Script& script) {
  s.machine().Append(script);
  try {
    return dialogs::MessageBox(s.app(), "\xA8SEGURO?", buttons);
  } catch (const platform::ScriptEnded&) {
    return std::nullopt;
  }
}

TEST(MessageBoxKeys, EachKeyAnswersAsItsButton) {
  constexpr std::optional<Answer> kNone;
  struct Case {
    const char* key;
    std::size_t length;
    std::optional<Answer> one, two, three;  // with SI; SI, NO; SI, NO, CANCEL
  };
  const Case cases[] = {
      {"\r", 1, Answer::Si, Answer::Si, Answer::Si},
      {"S", 1, Answer::Si, Answer::Si, Answer::Si},
      {"s", 1, Answer::Si, Answer::Si, Answer::Si},
      {"N", 1, kNone, Answer::No, Answer::No},
      {"n", 1, kNone, Answer::No, Answer::No},
      {"\x1b", 1, Answer::Si, Answer::No, Answer::Cancel},
      // Other letters and control keys, and an extended key whose scan code
      // is the byte of N (Alt+... arrives as 0 and a code): nothing.
      {"X", 1, kNone, kNone, kNone},
      {"\x11", 1, kNone, kNone, kNone},
      {"\0N", 2, kNone, kNone, kNone},
  };
  for (const Case& c : cases) {
    const std::string key(c.key, c.length);
    for (const auto& [buttons, expected] :
         {std::pair{MessageButtons::Si, c.one}, std::pair{MessageButtons::SiNo, c.two},
          std::pair{MessageButtons::SiNoCancel, c.three}}) {
      SCOPED_TRACE("key " + std::to_string(static_cast<unsigned char>(key.back())) + ", " +
                   std::to_string(static_cast<int>(buttons) + 1) + " buttons");
      Session s(Script().Move(kRest.x, kRest.y));
      ASSERT_TRUE(s.Run());
      EXPECT_EQ(Answered(s, buttons, Script().Keys(key).Move(kRest.x, kRest.y)), expected);
    }
  }
}

// A key already waiting when the box opens was meant for what came before
// (an Enter held down in a name field): the box waits for a fresh answer.
TEST(MessageBoxKeys, AKeyTypedBeforeTheBoxAnswersNothing) {
  Session s(Script().Move(kRest.x, kRest.y));
  ASSERT_TRUE(s.Run());
  s.machine().Append(Script().Keys("S").Move(kRest.x, kRest.y));
  s.app().mouse.MouseButtons();  // the key arrives
  const auto no = testing_support::answer::kNo;
  EXPECT_EQ(Answered(s, MessageButtons::SiNo, Script().Click(no.x, no.y)), Answer::No);
}

// The box puts back what it covered, answered by a key as by a click.
TEST(MessageBoxKeys, AKeyAnswerPutsTheScreenBack) {
  Session s(Script().Move(kRest.x, kRest.y));
  ASSERT_TRUE(s.Run());
  std::string before;
  for (int y = 250; y <= 350; ++y) {
    for (int x = 190; x <= 460; ++x) before += static_cast<char>(s.Pixel(x, y));
  }
  EXPECT_EQ(Answered(s, MessageButtons::SiNoCancel, Script().Keys("\x1b").Move(kRest.x, kRest.y)),
            Answer::Cancel);
  std::string after;
  for (int y = 250; y <= 350; ++y) {
    for (int x = 190; x <= 460; ++x) after += static_cast<char>(s.Pixel(x, y));
  }
  EXPECT_EQ(after, before);
}

}  // namespace
